// SPDX-License-Identifier: GPL-3.0-or-later
// korva-make-cards DIR: writes the tone card files of the internal tones and of the
// SN-U110 cards (tone0.dat to tone15.dat) into DIR, for installing.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/published_tone_cards.h"
#include "model/tone_card_names.h"
#include "platform/file_system.h"

constexpr char Usage[] = "Usage: korva-make-cards DIR\n"
                         "Writes tone0.dat (the internal tones) to tone15.dat (the SN-U110\n"
                         "cards) with their published names into the folder DIR.\n";

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(Usage, stderr);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (error || !fileSystem().changeDirectory(argv[1])) {
        std::fprintf(stderr, "korva-make-cards: cannot use %s\n", argv[1]);
        return 1;
    }
    for (int card = 0; card < ToneCardCount; ++card)
        if (!writePublishedToneCard(card)) {
            std::fprintf(stderr, "korva-make-cards: cannot write card %d in %s\n", card, argv[1]);
            return 1;
        }
    return 0;
}
