// SPDX-License-Identifier: GPL-3.0-or-later
// Opaque handles of the windowing layer; null means "not present".
#pragma once

struct WindowObject;   // defined by the windowing layer
struct InstanceObject; // likewise

using HWND = WindowObject*;
using HINSTANCE = InstanceObject*;
