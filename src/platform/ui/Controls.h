#pragma once
// The control layer's base classes. A control is a QWidget (so it sits in any Qt layout)
// and a TComponent (its owner decides its lifetime; the Qt parent only places it). Either
// side may delete it first. Qt events arrive at the control as the platform's messages
// and virtual operations: keys as virtual-key codes and typed characters, focus changes
// as enter and exit processing, mouse and paint hooks. Every Qt override runs its body
// in an exception guard (EventGuard.h), so no exception unwinds through Qt.
//
// The pieces: Keys.h (virtual-key codes and their Qt translation), Control.h (TControl),
// WinControl.h (TWinControl, focus and the key pipeline), QtControl.h (the Qt glue).
// Key simulation for tests lives apart, in KeySimulation.h.
#include "platform/ui/Control.h"
#include "platform/ui/Keys.h"
#include "platform/ui/QtControl.h"
#include "platform/ui/WinControl.h"
