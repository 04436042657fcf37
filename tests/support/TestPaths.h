#pragma once
// The source tree and the build folder the tests run from. Only TestPaths.cpp is compiled
// with the two folders, so the test files' compile lines do not name them and a build in
// another folder (a new clone in CI) reuses their compiled objects from the cache.
#include <QString>

namespace tarvik::test {

// Relative (with '/') below the source tree's root, or below the build folder.
QString SourcePath(const QString& Relative);
QString BuildPath(const QString& Relative);

} // namespace tarvik::test
