// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_file_system.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The name in the folder: a bare name, or the folder's path and one; "" for a name
// elsewhere, where nothing exists or can be made.
std::string leafOf(const std::string& name) {
    // For example, "/memory/tone3.dat" gives "tone3.dat", while "/other/tone3.dat" keeps its slash
    // and gives "". The prefix is matched with its case, unlike the names after it.
    const std::string prefix = std::string(MemoryFileSystem::Folder) + "/";
    const std::string leaf = name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
    return leaf.find('/') == std::string::npos ? leaf : "";
}

// The map's key, so "FILE.TMP" and "file.tmp" meet in one entry. A name elsewhere folds to "",
// which find() treats as no file.
std::string keyOf(const std::string& name) {
    std::string folded = leafOf(name);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

} // namespace

// One instance at a time: the destructor of a second one would uninstall the first as well.
MemoryFileSystem::MemoryFileSystem() {
    setFileSystem(this);
}

MemoryFileSystem::~MemoryFileSystem() {
    setFileSystem(nullptr);
}

// Spends nothing from the change budget, so a test can lay out its files before any failure is
// counted.
void MemoryFileSystem::put(const std::string& name, const FileBytes& bytes) {
    create(name);
    files_.at(keyOf(name)).node->bytes = bytes;
}

// The pointer leads into the map's entry and dies with it: copy what is needed before erasing that
// key.
const MemoryFileSystem::File* MemoryFileSystem::find(const std::string& name) const {
    const auto found = files_.find(keyOf(name));
    return found == files_.end() || found->first.empty() ? nullptr : &found->second;
}

MemoryFileSystem::Open* MemoryFileSystem::opened(FileHandle file) {
    const auto found = open_.find(file);
    return found == open_.end() ? nullptr : &found->second;
}

// The handle shares the node, not the name, so its data outlives a rename or removal of the file.
// Numbers are never reused, so a closed handle stays unknown.
FileHandle MemoryFileSystem::handleFor(const File& file, bool writable) {
    const FileHandle handle = next_++;
    open_[handle] = {file.node, 0, writable};
    return handle;
}

void MemoryFileSystem::create(const std::string& name) {
    files_[keyOf(name)] = {leafOf(name), std::make_shared<Node>()};
}

FileHandle MemoryFileSystem::open(const char* name, OpenMode mode) {
    if (leafOf(name).empty()) return NoFile;
    const File* file = find(name);
    switch (mode) {
    case OpenMode::Read: return file ? handleFor(*file, false) : NoFile;
    case OpenMode::ReadWrite: return file ? handleFor(*file, true) : NoFile;
    case OpenMode::ReadAppend:
        // Charged before anything is made, so a refused open leaves no new file behind.
        if (!changes_.take()) return NoFile;
        if (!file) create(name);
        return handleFor(*find(name), true);
    case OpenMode::WriteTruncate:
        if (!changes_.take()) return NoFile;
        if (!file) create(name);
        file = find(name);
        // Emptied in place: handles already open on this file see it empty too.
        file->node->bytes.clear();
        file->node->flushed = false;
        return handleFor(*file, true);
    }
    return NoFile;
}

FileHandle MemoryFileSystem::createNew(const char* name) {
    // The budget comes last in the condition, so only a creation that would otherwise succeed
    // counts as a change.
    if (leafOf(name).empty() || has(name) || !changes_.take()) return NoFile;
    create(name);
    return handleFor(*find(name), true);
}

long MemoryFileSystem::read(FileHandle file, void* buffer, long count) {
    Open* open = opened(file);
    if (!open || count <= 0) return 0;
    const FileBytes& bytes = open->node->bytes;
    const long size = static_cast<long>(bytes.size());
    // A seek may have gone past the end. With 10 bytes, position 8 and count 5 give 2 bytes;
    // position 20 gives 0 and is drawn back to 10.
    const long from = std::min(open->position, size);
    const long got = std::min(count, size - from);
    if (got > 0) std::memcpy(buffer, bytes.data() + from, static_cast<std::size_t>(got));
    open->position = from + got;
    return got;
}

bool MemoryFileSystem::write(FileHandle file, const void* buffer, long count) {
    Open* open = opened(file);
    // A refused write changes neither bytes nor position; there are no partial writes.
    if (!open || !open->writable || count < 0 || !changes_.take()) return false;
    FileBytes& bytes = open->node->bytes;
    const auto from = static_cast<std::size_t>(open->position);
    // Grows only when needed, with zeros in any gap: 4 bytes held and 2 written at position 6 make
    // 8, bytes 4 and 5 being zero.
    if (bytes.size() < from + static_cast<std::size_t>(count))
        bytes.resize(from + static_cast<std::size_t>(count));
    std::memcpy(bytes.data() + from, buffer, static_cast<std::size_t>(count));
    open->position += count;
    open->node->flushed = false;
    return true;
}

bool MemoryFileSystem::seek(FileHandle file, long offset, SeekFrom from) {
    Open* open = opened(file);
    if (!open) return false;
    const long target = from == SeekFrom::Start ? offset : open->position + offset;
    if (target < 0) return false;
    open->position = target;
    return true;
}

long MemoryFileSystem::length(FileHandle file) {
    Open* open = opened(file);
    return open ? static_cast<long>(open->node->bytes.size()) : -1;
}

bool MemoryFileSystem::close(FileHandle file) {
    return open_.erase(file) == 1;
}

bool MemoryFileSystem::renameNoReplace(const char* from, const char* to) {
    const File* source = find(from);
    // Since has() ignores case, a rename that changes only the case of a name is refused.
    if (!source || leafOf(to).empty() || has(to) || !changes_.take()) return false;
    // Held here because the erase below destroys the entry that source points to.
    const std::shared_ptr<Node> node = source->node;
    files_.erase(keyOf(from));
    files_[keyOf(to)] = {leafOf(to), node};
    return true;
}

bool MemoryFileSystem::flush(FileHandle file) {
    Open* open = opened(file);
    if (!open || !changes_.take()) return false;
    open->node->flushed = true;
    return true;
}

bool MemoryFileSystem::replace(const char* from, const char* to) {
    const File* source = find(from);
    if (!source || leafOf(to).empty() || !changes_.take()) return false;
    const File* target = find(to);
    if (target && target->node == source->node) return true; // one file: nothing to do
    // An existing target keeps its own spelling and takes over the source's node; handles open on
    // the old target keep the old data. The copy is made before the erase invalidates source.
    const File moved = {target ? target->name : leafOf(to), source->node};
    if (!moved.node->flushed) ++unflushedReplaces_;
    files_.erase(keyOf(from));
    files_[keyOf(to)] = moved;
    return true;
}

bool MemoryFileSystem::flushFolderOf(const char* name) {
    return !leafOf(name).empty() && changes_.take();
}

bool MemoryFileSystem::remove(const char* name) {
    const File* file = find(name);
    // find() ignores case, so the spelling is compared here. A mismatch spends no change and is
    // not counted as a refused removal.
    if (!file || file->name != leafOf(name)) return false;
    if (!changes_.take()) {
        ++refusedRemovals_;
        return false;
    }
    files_.erase(keyOf(name));
    return true;
}

bool MemoryFileSystem::removeStale(const char* name) {
    const File* file = find(name);
    if (!file) return false;
    // Compared by node, so a file renamed while open still counts as held.
    for (const auto& [handle, open] : open_)
        if (open.node == file->node) return false;
    return remove(name);
}

std::vector<std::string> MemoryFileSystem::namesIn(const std::string& folder) {
    std::vector<std::string> names;
    // Only "" or "/memory/" with its closing slash names the folder; anything else lists nothing.
    // The names come in the order of their folded keys.
    if (!folder.empty() && folder != std::string(Folder) + "/") return names;
    for (const auto& [key, file] : files_)
        names.push_back(file.name);
    return names;
}

std::string MemoryFileSystem::fullPath(const char* name) {
    const File* file = find(name);
    return file ? std::string(Folder) + "/" + file->name : "";
}

bool MemoryFileSystem::sameFile(const char* a, const char* b) {
    const File* first = find(a);
    const File* second = find(b);
    return first && second && first->node == second->node;
}
