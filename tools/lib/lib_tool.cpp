// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/lib_tool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/number_argument.h"
#include "files/keyboard_config.h"
#include "files/library_records.h"
#include "files/memory_backup.h"
#include "files/memory_compare.h"
#include "files/slot_library.h"
#include "files/slot_report.h"
#include "files/syx_file.h"
#include "lib/lib_backup.h"
#include "lib/lib_memory_order.h"
#include "lib/lib_outputs.h"
#include "lib/lib_port.h"
#include "lib/tool_errors.h"
#include "midi/memory_exchange.h"
#include "midi/missing_text.h"
#include "midi/mpu_port_io.h"
#include "model/count_text.h"
#include "model/packed_timbre.h"
#include "platform/file_system.h"
#include "ports/ports.h"
#include "ports/sim/virtual_instrument.h"
#include "program/errors.h"
#include "program/title.h"

// Parses the korva-lib command line, checks it against a table of commands and runs the one named.
// runKorvaLib goes from parse to chooseLink for the instrument's IDs and then to runCommand, which
// checks the output file, chooses the port and hands over to a Tool method or to one of the lib
// functions of the other headers. While a command runs, exchange errors are printed through the
// globals toolErrors and toolLink. This text goes to out for --help and to err after a bad command
// line, and it has to be kept in step with the Commands table and the option limits.
const char LibUsageText[] =
    "Usage: korva-lib COMMAND [options]\n"
    "\n"
    "Timbre libraries (.TMB), .syx files, the instrument's 128 memory timbres, its patches\n"
    "and rhythm set-ups, and backups of the whole instrument.\n"
    "\n"
    "  list FILE.TMB              every record: number, name, the timbre's own name\n"
    "  export FILE.TMB OUT.syx    the first 128 records as memory timbres 1-128, the rest named\n"
    "  import IN.syx FILE.TMB     every timbre of IN.syx into the new library FILE.TMB\n"
    "  read-memory FILE.TMB       the instrument's memory timbres into the new library\n"
    "  write-memory FILE.TMB      records 1-128 to memory timbres 1-128; when patches play\n"
    "                             timbres the write moves or overwrites, says so and stops\n"
    "                             unless --update-patches or --keep-patches is given\n"
    "  arrange-memory MOVES       memory timbres moved FROM:TO (5:12 12:5 swaps 5 and 12,\n"
    "                             1:5 copies 1 to 5), the patches following them\n"
    "  backup-memory OUT.syx      the 128 memory timbres, every bit as the instrument sent them\n"
    "  restore-memory IN.syx      the memory timbres of IN.syx back to the instrument as they are\n"
    "  compare FILE.TMB           which records differ from the memory timbres, and where\n"
    "  backup FILE.syx            the set-up area, 128 memory timbres, 64 patches and 4\n"
    "                             rhythm set-ups, as the instrument sent them\n"
    "  restore FILE.syx           every slot FILE.syx holds whole back to the instrument,\n"
    "                             then read back and compared slot by slot\n"
    "  patch-list FILE.syx        the patches of a patch library: slot and name\n"
    "  patch-read FILE.syx        the 64 patches into the new patch library FILE.syx\n"
    "  patch-write FILE.syx       every patch of the library to its slot, verified\n"
    "  rhythm-list FILE.syx       the rhythm set-ups of a file: slot and name\n"
    "  rhythm-read FILE.syx       the 4 rhythm set-ups into FILE.syx\n"
    "  rhythm-write FILE.syx      every rhythm set-up of FILE.syx to its slot, verified\n"
    "  patch-edit-read FILE.syx   the patch edit buffer into FILE.syx\n"
    "  patch-edit-write FILE.syx  the patch edit buffer of FILE.syx back, verified\n"
    "  rhythm-edit-read FILE.syx  the rhythm set-up edit buffer into FILE.syx\n"
    "  rhythm-edit-write FILE.syx the rhythm set-up edit buffer of FILE.syx back, verified\n"
    "\n"
    "Options:\n"
    "  --midi PORT     the MIDI port, as korva's --midi takes it (default: KORVA_MIDI, else\n"
    "                  the port korva's MIDI port... chose, else sim)\n"
    "  --device N      the instrument's device ID, 1 to 128 (default: krv.cfg's, else 17)\n"
    "  --model ID      the instrument's model ID (default: krv.cfg's, else 0x2B)\n"
    "  --no-verify     do not read written memory timbres back (they are, by default)\n"
    "  --update-patches  the patches play the same timbres at their new slots\n"
    "  --keep-patches  the patches stay as they are\n"
    "  --force         replace the .syx file a command makes when it exists already (a\n"
    "                  library is never made over an existing file)\n"
    "  --midi-gap MS   least time between two exclusive messages, 0 to 500 (default 20)\n"
    "  --settle MS     least pause after each rhythm set-up message written, 0 to 2000\n"
    "                  (default 160: units are slow to take them)\n"
    "  --help          this text\n"
    "  --version       the version\n"
    "\n"
    "Numbers are decimal, or hexadecimal after 0x; --name=value is --name value. A file\n"
    "whose name starts with - goes after --.\n"
    "\n"
    "A library holds each timbre's parameters; the instrument's memory also holds bits no\n"
    "parameter names. To keep the memory exactly, use backup-memory and restore-memory; to\n"
    "edit and sort timbres, read-memory and write-memory.\n"
    "\n"
    "Exit status: 0 done, 1 failed, 2 bad usage.\n";

namespace {

// In milliseconds; the usage text states the same limit in words.
constexpr int MaxSettleMs = 2000;

// What parse found. The defaults stand for options not given, and a non-empty error means the rest
// may be only partly filled in.
struct LibOptions {
    std::vector<std::string> words; // the command and its files
    std::string midi;
    int device = -1; // 1-based; -1: krv.cfg's or the default
    // 0 is a valid model ID, so only a negative value can mean that none was given.
    int model = -1;
    bool help = false;
    bool version = false;
    bool verify = true;
    bool updatePatches = false;
    bool keepPatches = false;
    bool force = false; // an existing output file is replaced
    int midiGap = DefaultSysexGapMs;
    // The default gap is also a value the user may type, so midiGap alone cannot show whether the
    // option was there.
    bool midiGapGiven = false; // else the settings file's midi-gap holds
    int settle = -1;           // -1: the table's
    std::string error;
};

// Goes over the arguments twice: first for help and version alone, then for everything else up to
// the first error. This way "--bogus --help" shows the help instead of complaining about --bogus.
LibOptions parse(int argc, char** argv) {
    LibOptions options;
    // Looks at option values too, so "--midi --help" asks for the help; after "--" the word is a
    // name.
    for (int i = 1; i < argc && std::string(argv[i]) != "--"; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") options.help = true;
        if (argument == "--version") options.version = true;
    }
    bool names = false; // after "--" every word is a name
    for (int i = 1; i < argc && !options.help && !options.version; ++i) {
        std::string argument = argv[i];
        // An empty argument is taken as a word: index 0 of an empty string reads as the null
        // character, which is not '-'.
        if (names || argument[0] != '-') {
            options.words.push_back(argument);
            continue;
        }
        if (argument == "--") {
            names = true;
            continue;
        }
        // "-v" is no file's name but a mistyped option: a file so named goes after "--".
        if (argument.rfind("--", 0) != 0) {
            options.error = "unknown option " + argument;
            return options;
        }
        if (argument == "--no-verify") {
            options.verify = false;
            continue;
        }
        if (argument == "--update-patches" || argument == "--keep-patches") {
            // The flags add up over the loop, so the clash is found in either order, while giving
            // the same option twice does no harm.
            options.updatePatches = options.updatePatches || argument == "--update-patches";
            options.keepPatches = options.keepPatches || argument == "--keep-patches";
            if (options.updatePatches && options.keepPatches) {
                options.error = "--update-patches and --keep-patches exclude each other";
                return options;
            }
            continue;
        }
        if (argument == "--force") {
            options.force = true;
            continue;
        }
        // --name=value is --name value.
        const std::string::size_type equals = argument.find('=');
        std::string value;
        if (equals != std::string::npos) {
            // Split at the first '=' only, and the value taken before argument is cut:
            // "--midi=a=b" leaves "--midi" with the value "a=b".
            value = argument.substr(equals + 1);
            argument.resize(equals);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it starts with, and the loop does not look at it
            // again: in "--device --force" the value is "--force", which is refused as a number.
            value = argv[++i];
        } else {
            options.error = argument + " needs a value";
            return options;
        }
        if (argument == "--midi") {
            options.midi = value;
            if (value.empty()) options.error = "--midi needs a port"; // not "no --midi"
        } else if (argument == "--device") {
            // Kept as the user counts it, from 1; chooseLink takes the 1 off.
            if (!numberArgument(value.c_str(), 1, 128, options.device))
                options.error = "--device takes 1 to 128";
        } else if (argument == "--model") {
            if (!numberArgument(value.c_str(), 0, 127, options.model))
                options.error = "--model takes 0 to 127 (0x7F)";
        } else if (argument == "--midi-gap") {
            if (!numberArgument(value.c_str(), 0, MaxSysexGapMs, options.midiGap))
                options.error = "--midi-gap takes 0 to " + std::to_string(MaxSysexGapMs);
            options.midiGapGiven = true;
        } else if (argument == "--settle") {
            if (!numberArgument(value.c_str(), 0, MaxSettleMs, options.settle))
                options.error = "--settle takes 0 to " + std::to_string(MaxSettleMs);
        } else
            options.error = "unknown option " + argument;
        // The first error ends the parse, so a later option cannot overwrite its message.
        if (!options.error.empty()) return options;
    }
    return options;
}

// krv.cfg of the current directory, read as the program reads it; the defaults without
// one. The tool has no Auto-Send: every exchange closes with a reset.
Link chooseLink(const LibOptions& options) {
    // Three layers, each over the one before: the defaults, then the configuration file, then the
    // command line.
    Link link{VirtualInstrument::DefaultModelId, VirtualInstrument::DefaultDeviceId, true};
    readKeyboardIds(link.modelId, link.deviceId);
    if (options.model >= 0) link.modelId = static_cast<std::uint8_t>(options.model);
    // The link counts device IDs from 0: --device 17 is stored as 16. The range checked in parse
    // keeps the result within 0 to 127.
    if (options.device >= 0) link.deviceId = static_cast<std::uint8_t>(options.device - 1);
    return link;
}

std::FILE* toolErrors = stderr; // where reportError speaks while the tool runs
Link toolLink;                  // the IDs it names

// An error arrives as a bare number, so the stream and the IDs for its text have to come from the
// globals.
void sayToolError(ErrorCode number) {
    std::fprintf(toolErrors, "korva-lib: %s\n", toolErrorText(number, toolLink).c_str());
}

// While a command runs, the errors of the exchanges go to err in the tool's words.
struct ToolErrorsSaid {
    // setErrorReporter returns the reporter it replaces, which is kept so that the destructor can
    // put it back.
    ToolErrorsSaid(std::FILE* err, const Link& link) : previous(setErrorReporter(sayToolError)) {
        toolErrors = err;
        toolLink = link;
    }
    // Only the reporter is put back; toolErrors and toolLink keep the values of the command that
    // ended.
    ~ToolErrorsSaid() { setErrorReporter(previous); }
    ErrorReporter previous;
};

// list and export take a file of any length; the program's index stops at 160.
constexpr long EveryRecord = 1L << 30;

// "record 129", "records 129 to 1000": 1-based.
std::string recordsText(std::size_t first, std::size_t last) {
    return first == last ? "record " + std::to_string(first)
                         : "records " + std::to_string(first) + " to " + std::to_string(last);
}

// A new file's name is refused before anything is read or sent for it.
bool newFileAllowed(const std::string& path, std::string& error) {
    // An empty full path is how the file system says there is no such file. --force is not looked
    // at, because a library is never replaced.
    if (fileSystem().fullPath(path.c_str()).empty()) return true;
    error = "cannot create " + path + ": it exists already";
    return false;
}

// One command's surroundings, with the commands as methods that return the exit status after
// saying what went wrong. options and midi are references, so a Tool may not outlive the objects
// in runCommand it was made from.
struct Tool {
    const LibOptions& options;
    const LibPort& midi; // the port and gap chosen (lib_port.h)
    Link link;
    std::FILE* out;
    std::FILE* err;
    bool progress;

    int fail(const std::string& message) const {
        std::fprintf(err, "korva-lib: %s\n", message.c_str());
        return LibFailed;
    }

    // The callback holds this and verb, so it may be used only while the Tool exists. It returns
    // true each time and so never ends an exchange itself.
    ExchangeProgress reporter(const char* verb) const {
        if (!progress) return {};
        return [this, verb](int done, int total) {
            std::fprintf(err, "\r%s timbre %d of %d", verb, done, total);
            if (done == total) std::fputc('\n', err);
            return true;
        };
    }

    int list(const std::string& library) const {
        std::vector<LibraryEntry> entries;
        std::string error;
        if (!readLibraryRecords(library, entries, error, EveryRecord)) return fail(error);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Filled by timbreOwnName; the name inside the timbre can differ from the record's
            // name, so both are listed.
            char own[LibraryNameSize];
            timbreOwnName(entries[i].block, own);
            std::fprintf(out, "%3zu  %-12s  %s\n", i + 1, entries[i].name, own);
        }
        return LibDone;
    }

    int exportSyx(const std::string& library, const std::string& syx) const {
        std::vector<LibraryEntry> entries;
        MidiBytes bytes;
        std::string error;
        // The string comparison catches the same name typed twice, sameFile another path to the
        // same file. outputAllowed lets this case through, even without --force, so that it is
        // refused here in these words.
        if (syx == library || fileSystem().sameFile(library.c_str(), syx.c_str()))
            return fail("cannot write " + syx + ": it is the library exported");
        if (!readLibraryRecords(library, entries, error, EveryRecord)) return fail(error);
        // Nothing to export leaves the target as it was.
        if (entries.empty()) return fail(library + " holds no timbre; " + syx + " not written");
        if (!librarySyx(entries, link.deviceId, link.modelId, bytes, error) ||
            !writeBinaryFile(syx, bytes, error))
            return fail(error);
        // With 200 records, 128 are counted as written and the message below names records 129 to
        // 200 as left out.
        const auto written = std::min<std::size_t>(entries.size(), MemoryTimbreCount);
        std::fprintf(err, "%s written to %s\n",
                     counted(static_cast<long long>(written), "timbre", "timbres").c_str(),
                     syx.c_str());
        if (entries.size() > MemoryTimbreCount)
            std::fprintf(err, "%s not exported: the memory holds 128 timbres\n",
                         recordsText(MemoryTimbreCount + 1, entries.size()).c_str());
        return LibDone;
    }

    int importSyx(const std::string& syx, const std::string& library) const {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!readBinaryFile(syx, bytes, error)) return fail(error);
        const SyxContents contents = readSyx(bytes, link.modelId);
        // Said before the test for an empty result, so the user learns what the file did hold even
        // when the import fails.
        std::fprintf(err, "%s\n", describeSyx(contents).c_str());
        if (contents.timbres.empty()) return fail(syx + " holds no timbre");
        // The writer refuses an existing file itself, so this command has no check of its own for
        // that.
        if (!writeNewLibrary(library, syxLibraryEntries(contents), error)) return fail(error);
        return LibDone;
    }

    // On success the port is both owned by the caller and made current. The caller must call
    // setMpuPortIo(nullptr) before its pointer goes out of scope, or the current port would point
    // at a destroyed object.
    bool openMidi(std::unique_ptr<MpuPortIo>& port) const {
        std::string error;
        port = openMidiBackend(midi.name, midi.settings, error);
        if (!port) {
            fail(error);
            return false;
        }
        setMpuPortIo(port.get());
        return true;
    }

    int readMemory(const std::string& library) const {
        // Checked before the port is opened, so a name already in use does not cost a read of the
        // whole memory.
        if (std::string why; !newFileAllowed(library, why)) return fail(why + "; nothing read");
        std::unique_ptr<MpuPortIo> port;
        if (!openMidi(port)) return LibFailed;
        auto timbres = std::make_unique<PackedTimbre[]>(MemoryTimbreCount);
        const ExchangeEnd end =
            readMemoryTimbres(link, timbres.get(), MemoryRequest::WholeArea, reporter("Reading"));
        // Cleared before the result is looked at, so the failure return below leaves no current
        // port behind either.
        setMpuPortIo(nullptr);
        if (end != ExchangeEnd::Done) return fail("the memory was not read; nothing written");
        std::vector<LibraryEntry> entries(MemoryTimbreCount);
        std::string error;
        // All slots are unpacked before the library is written, so one that cannot be unpacked
        // leaves no partial file. Each record takes the timbre's own name, and messages count
        // slots from 1.
        for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
            LibraryEntry& entry = entries[static_cast<std::size_t>(slot)];
            if (!packedToBlock(timbres[slot], entry.block, error))
                return fail("Memory timbre " + std::to_string(slot + 1) + ": " + error);
            timbreOwnName(entry.block, entry.name);
        }
        if (!writeNewLibrary(library, entries, error)) return fail(error);
        return LibDone;
    }

    // The written slots read back, unless --no-verify; false after a message.
    bool verified(const std::vector<SlotTimbre>& writes, VerifyCompare compare) const {
        // With --no-verify the slots count as taken and nothing is read back.
        if (!options.verify) return true;
        std::vector<int> notTaken;
        // Two different failures: the read-back itself broke off, or it finished and some slots
        // hold something else than was sent. notTaken lists the latter.
        if (verifyMemorySlots(link, writes, compare, notTaken, reporter("Verifying")) !=
            ExchangeEnd::Done) {
            fail("the written memory timbres could not be read back");
            return false;
        }
        if (notTaken.empty()) return true;
        fail(notTakenText(notTaken));
        return false;
    }

    // Sent, then verified; the port is opened here and let go at the end.
    int sendSlots(const std::vector<SlotTimbre>& writes, VerifyCompare compare) const {
        std::unique_ptr<MpuPortIo> port;
        if (!openMidi(port)) return LibFailed;
        const bool written =
            writeMemorySlots(link, writes, reporter("Writing")) == ExchangeEnd::Done;
        // A write that broke off is not verified. The check needs the port, so it has to come
        // before the port is cleared.
        const bool taken = written && verified(writes, compare);
        setMpuPortIo(nullptr);
        // Only the failed write is reported here; verified has already printed its own message.
        if (!written) return fail("the memory was not written whole");
        return taken ? LibDone : LibFailed;
    }

    // The whole area, or a failure with nothing made.
    bool readMemory(std::vector<PackedTimbre>& timbres) const {
        std::unique_ptr<MpuPortIo> port;
        if (!openMidi(port)) return false;
        // Brought to full size first, because the exchange writes through the bare pointer from
        // data().
        timbres.assign(MemoryTimbreCount, PackedTimbre{});
        const ExchangeEnd end =
            readMemoryTimbres(link, timbres.data(), MemoryRequest::WholeArea, reporter("Reading"));
        setMpuPortIo(nullptr);
        if (end == ExchangeEnd::Done) return true;
        fail("the memory was not read; nothing written");
        return false;
    }

    int backupMemory(const std::string& syx) const {
        std::vector<PackedTimbre> timbres;
        // The file is opened for writing only after the whole area has been read, so a failed read
        // leaves an earlier backup as it was, even with --force.
        if (!readMemory(timbres)) return LibFailed;
        std::string error;
        if (!writeBinaryFile(syx, memoryBackupSyx(timbres.data(), link.deviceId, link.modelId),
                             error))
            return fail(error);
        std::fprintf(err, "128 memory timbres backed up in %s\n", syx.c_str());
        return LibDone;
    }

    int restoreMemory(const std::string& syx) const {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!readBinaryFile(syx, bytes, error)) return fail(error);
        std::vector<SlotTimbre> writes;
        std::string summary;
        // The summary is printed whether or not anything was found, and so comes before the
        // failure message.
        const bool found = memoryRestoreSlots(bytes, link.modelId, writes, summary);
        std::fprintf(err, "%s\n", summary.c_str());
        if (!found) return fail(syx + " holds no memory timbre");
        // Slots on which the file is not of one mind make the whole file unfit: the first is named
        // and the command stops before the port is opened.
        const std::vector<std::string> differing =
            differingSlots(readBackup(bytes, link.modelId), MemoryTimbreArea);
        if (!differing.empty()) return fail(syx + " holds " + differing.front() + "; nothing sent");
        // The packed timbres go back as the file holds them, so every bit is compared;
        // write-memory, which starts from library records, compares fields only.
        return sendSlots(writes, VerifyCompare::EveryBit);
    }

    int compare(const std::string& library) const {
        std::vector<LibraryEntry> entries;
        std::string error;
        // Without EveryRecord, so the reader's own limit on records applies. The library is read
        // first, so a bad file costs no exchange.
        if (!readLibraryRecords(library, entries, error)) return fail(error);
        std::vector<PackedTimbre> timbres;
        if (!readMemory(timbres)) return LibFailed;
        const std::vector<std::string> lines = compareWithMemory(entries, timbres.data());
        for (const std::string& line : lines)
            std::fprintf(out, "%s\n", line.c_str());
        // The differences go to out and the summary to err, so a redirected list holds nothing but
        // the lines. Finding differences is not a failure: the status is still LibDone.
        std::fprintf(
            err, "%s\n",
            compareSummary(entries, timbres.data(), static_cast<int>(lines.size())).c_str());
        return LibDone;
    }
};

// The command of words[0], its files checked.
int runCommand(const LibOptions& options, const Link& link, std::FILE* out, std::FILE* err,
               bool progress) {
    const std::vector<std::string>& words = options.words;
    std::string error;
    // Comes before the settings are read and the port is opened, so a refused output file costs
    // nothing.
    if (!outputAllowed(words, options.force, error)) {
        std::fprintf(err, "korva-lib: %s\n", error.c_str());
        return LibFailed;
    }
    // Every command that talks to the instrument reads the settings file, and says what is
    // wrong with it, once.
    constexpr const char* FileCommands[] = {"list", "export", "import", "patch-list",
                                            "rhythm-list"};
    // These commands work on files alone, so a fault in the settings file is no concern of theirs
    // and is not reported.
    const bool onFiles = std::find(std::begin(FileCommands), std::end(FileCommands), words[0]) !=
                         std::end(FileCommands);
    LibPort port =
        onFiles ? LibPort{options.midi, {}, link, err, progress}
                : chooseLibPort(options.midi, options.midiGap, options.midiGapGiven, err, progress);
    // chooseLibPort does not know the IDs. Without this line the commands that take port would
    // talk to the default link, without the tally.
    port.link = link;
    // Lives until the function returns, so it covers every command below.
    const ToolErrorsSaid said(err, link);
    const Tool tool{options, port, link, out, err, progress};
    // runKorvaLib has checked the number of words, so there is at least one after the command.
    const std::string& first = words[1];
    // Empty for commands with one file; export and import have been checked to have two.
    const std::string second = words.size() > 2 ? words[2] : "";
    if (words[0] == "list") return tool.list(first);
    if (words[0] == "export") return tool.exportSyx(first, second);
    if (words[0] == "import") return tool.importSyx(first, second);
    if (words[0] == "read-memory") return tool.readMemory(first);
    if (words[0] == "backup-memory") return tool.backupMemory(first);
    if (words[0] == "restore-memory") return tool.restoreMemory(first);
    if (words[0] == "compare") return tool.compare(first);
    RestorePacing pacing = defaultRestorePacing();
    // Only pauses that exist are changed: under --settle 300 an entry of 160 becomes 300 and an
    // entry of 0 stays 0. --settle 0 removes the pauses.
    if (options.settle >= 0)
        for (int& settle : pacing.settleMs)
            if (settle > 0) settle = options.settle;
    if (words[0] == "write-memory") {
        std::vector<LibraryEntry> entries;
        if (!readLibraryRecords(first, entries, error)) return tool.fail(error);
        // parse refuses the two options together, so the order of these tests decides nothing.
        const PatchChoice choice = options.updatePatches ? PatchChoice::Update
                                   : options.keepPatches ? PatchChoice::Keep
                                                         : PatchChoice::Ask;
        return libWriteMemory(entries, choice, options.verify, port, pacing);
    }
    if (words[0] == "arrange-memory") {
        // Joined with spaces, so "5:12 12:5" in quotes and the same moves as two words reach the
        // parser alike.
        std::string moves;
        for (std::size_t i = 1; i < words.size(); ++i)
            moves += words[i] + " ";
        // The patches follow unless told to stay, so --update-patches adds nothing here and is not
        // passed on.
        return libArrangeMemory(moves, options.keepPatches, port, pacing);
    }
    if (words[0] == "backup") return libBackup(first, port);
    if (words[0] == "restore") return libRestore(first, port, pacing);
    // All other commands have returned by now, so what does not start with "patch-" is a rhythm
    // command.
    const bool patch = words[0].rfind("patch-", 0) == 0;
    // Has to come before the verb is cut out below: "patch-edit-read" cut after its first hyphen
    // gives "edit-read", which matches neither verb there and would end in a write to the slots.
    if (words[0].find("-edit-") != std::string::npos) {
        const BulkKind buffer = patch ? BulkKind::PatchEdit : BulkKind::RhythmEdit;
        if (words[0].ends_with("-read")) return libEditRead(buffer, first, port);
        // Only the rhythm buffer needs a pause, the same one as for the rhythm slots, so --settle
        // reaches it too.
        const int settle = patch ? 0 : pacing.settleMs[RhythmArea];
        return libEditWrite(buffer, first, port, settle);
    }
    const int area = patch ? PatchArea : RhythmArea;
    // "rhythm-list" gives "list". Whatever is neither list nor read is taken as write.
    const std::string verb = words[0].substr(words[0].find('-') + 1);
    if (verb == "list") return libSlotList(area, first, out, port);
    if (verb == "read") return libSlotRead(area, first, port);
    return libSlotWrite(area, first, port, pacing);
}

} // namespace

// Returns one of the three exit statuses of the usage text. Help and version are answered before
// anything else is checked, so they succeed without a command.
int runKorvaLib(int argc, char** argv, std::FILE* out, std::FILE* err, bool progress) {
    const LibOptions options = parse(argc, argv);
    if (options.help) {
        std::fputs(LibUsageText, out);
        return LibDone;
    }
    if (options.version) {
        std::fprintf(out, "%s\n", ProgramVersion);
        return LibDone;
    }
    const std::vector<std::string>& words = options.words;
    struct Command {
        const char* name;
        // How many files must follow the name; 0 stands for one word or more, however many.
        std::size_t files;
    };
    // A name added here also needs its branch in runCommand, or it falls through to the patch and
    // rhythm commands at the end.
    constexpr Command Commands[] = {{"list", 1},
                                    {"export", 2},
                                    {"import", 2},
                                    {"read-memory", 1},
                                    {"write-memory", 1},
                                    {"arrange-memory", 0}, // the moves, one word or several
                                    {"backup-memory", 1},
                                    {"restore-memory", 1},
                                    {"compare", 1},
                                    {"backup", 1},
                                    {"restore", 1},
                                    {"patch-list", 1},
                                    {"patch-read", 1},
                                    {"patch-write", 1},
                                    {"rhythm-list", 1},
                                    {"rhythm-read", 1},
                                    {"rhythm-write", 1},
                                    {"patch-edit-read", 1},
                                    {"patch-edit-write", 1},
                                    {"rhythm-edit-read", 1},
                                    {"rhythm-edit-write", 1}};
    // Each check below runs only while error is empty. This makes the first fault the one
    // reported, and it also guards the later checks: words[0] is read only when there is a word,
    // command only when it was found.
    std::string error = options.error;
    const Command* command = nullptr;
    if (error.empty() && words.empty()) error = "a command is needed";
    for (const Command& row : Commands)
        if (error.empty() && words[0] == row.name) command = &row;
    if (error.empty() && !command) error = "unknown command " + words[0];
    if (error.empty() && command->files == 0 && words.size() < 2)
        error = std::string(command->name) + " takes the moves, as 5:12 12:5";
    // words counts the command itself, so export needs three; a surplus file is refused just as a
    // missing one is.
    if (error.empty() && command->files > 0 && words.size() != command->files + 1)
        error = std::string(command->name) + " takes " +
                counted(static_cast<long long>(command->files), "file", "files");
    if (!error.empty()) {
        std::fprintf(err, "korva-lib: %s\n%s", error.c_str(), LibUsageText);
        return LibBadUsage;
    }
    // The link carries a pointer to this, and its copies in the port and the Tool share it. It
    // must therefore outlive runCommand, which also lets the total be read afterwards.
    ExchangeTally tally;
    Link link = chooseLink(options);
    link.tally = &tally;
    const int status = runCommand(options, link, out, err, progress);
    // A summary line after what the command said; a failure has said why already.
    if (const std::string again = againText(tally); status == LibDone && !again.empty())
        std::fprintf(err, "%s\n", again.c_str());
    return status;
}
