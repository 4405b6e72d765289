// SPDX-License-Identifier: GPL-3.0-or-later
// The Instrument menu: the instrument's 128 memory timbres read into a new library and
// written from the library or the edited timbre, and .syx files imported and exported.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "midi/memory_exchange.h"
#include "platform/window_system.h"

void readMemoryCommand();           // 61
void writeTimbreToMemoryCommand();  // 62
void writeLibraryToMemoryCommand(); // 63
void importSyxCommand();            // 64
void exportTimbreSyxCommand();      // 65
void exportLibrarySyxCommand();     // 66
void findInstrumentCommand();       // 69

void resetInstrumentCommands(); // forgets a progress window or prompt left by a run

// Called after each step the progress window shows, with the window; tests click
// Cancel from here. Null in the program.
extern void (*progressObserver)(HWND progressWindow);

// For the other commands of the menu: the exchange run with the progress window up
// ("Reading timbre 5 of 128"), the prompts and boxes of the menu.
ExchangeEnd runWithProgress(const char* verb, int total,
                            const std::function<ExchangeEnd(const ExchangeProgress&)>& exchange);
bool askInstrumentText(const char* dialog, int field, std::string& text);
void tellInstrument(const char* text);
bool confirmInstrument(const char* text);
void refuseTimbre(const std::string& which,
                  const std::string& why); // "...: why. Nothing was done."

// The slots just written, read back and compared (with the progress window when
// withWindow); what still differs after one more write is told in one box. True when
// every slot took its data.
bool verifyWritten(const std::vector<SlotTimbre>& writes, VerifyCompare compare, bool withWindow);

// The slots written with the progress window up, then verified; a cancel is told as
// "<cancelled> cancelled after timbre n." ("Writing", "Restoring").
void writeSlotsVerified(const std::vector<SlotTimbre>& writes, VerifyCompare compare,
                        const char* cancelled);

// The exchange run with the progress window up ("Reading patch 3 of 64") and the
// program's windows disabled, for the other menus' exchanges.
ExchangeEnd
exchangeWithProgress(const char* verb, const char* unit, int total,
                     const std::function<ExchangeEnd(const ExchangeProgress&)>& exchange);

// The text of a one-field prompt (SLOTBOX, SYXFILEBOX, ...); false on Cancel or nothing typed.
bool askPromptText(const char* dialog, int field, std::string& text);
