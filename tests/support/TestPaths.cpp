/*
 * Joins a relative path to the source or build folder fixed as macros at compile time.
 */
#include "support/TestPaths.h"

namespace tarvik::test {

QString SourcePath(const QString& Relative)
{
    return QStringLiteral(TARVIK_SOURCE_DIR "/") + Relative;
}

QString BuildPath(const QString& Relative)
{
    return QStringLiteral(TARVIK_BINARY_DIR "/") + Relative;
}

} // namespace tarvik::test
