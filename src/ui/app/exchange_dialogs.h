// SPDX-License-Identifier: GPL-3.0-or-later
// What the menus' exchanges share on screen: the progress window with Cancel, the
// one-field prompts, and the boxes that tell, ask and refuse.
#pragma once

#include <functional>
#include <string>

#include "midi/memory_exchange.h"
#include "platform/window_system.h"

constexpr const char InstrumentCaption[] = "Instrument";
constexpr const char PatchCaption[] = "Patch";

// Called after each step the progress window shows, with the window; tests click
// Cancel from here. Null in the program.
extern void (*progressObserver)(HWND progressWindow);

// The exchange run with the progress window up ("Reading timbre 5 of 128") and the
// program's windows disabled; format takes the verb, the count done and the total.
ExchangeEnd runWithProgress(const char* verb, int total,
                            const std::function<ExchangeEnd(const ExchangeProgress&)>& exchange,
                            const char* format = "%s timbre %d of %d");
// The same, counting in the caller's unit ("Reading patch 3 of 64").
ExchangeEnd
exchangeWithProgress(const char* verb, const char* unit, int total,
                     const std::function<ExchangeEnd(const ExchangeProgress&)>& exchange);

// The text of a one-field prompt (SLOTBOX, SYXFILEBOX, ...); false on Cancel or nothing typed.
bool askPromptText(const char* dialog, int field, std::string& text);

void tell(const std::string& text, const char* caption = InstrumentCaption);
bool confirm(const std::string& text); // OK and Cancel, captioned "Warning"
void refuse(const std::string& text, const char* caption = nullptr); // the stop icon
void refuseTimbre(const std::string& which,
                  const std::string& why); // "...: why. Nothing was done."

void resetExchangeDialogs(); // forgets a progress window or prompt left by a run
