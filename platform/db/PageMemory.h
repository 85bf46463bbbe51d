// The memory a database connection gives the file's pages: its page cache and the part of the
// file it reads through a memory map, in bytes (0 maps nothing). The cache grows only as pages
// are read, so a small database takes no more than its size; the map's pages are the system's
// file cache, shared by every connection to the file, but each page the process has read
// through it counts as its own. The default map covers a desktop's database whole; a larger
// file read from end to end (the worklist's totals over a million titles) comes through the
// cache beyond it, and the process stays under 300 MB. The setting is the process's: it holds
// for the connections opened after it is set (the host takes it from its installation
// settings, [Banco] CachePaginasMB and MapaMemoriaMB).
#pragma once

namespace torka::db {

struct PageMemory {
    long long cacheBytes = 64LL << 20;
    long long mapBytes = 128LL << 20;
};

void SetPageMemory(const PageMemory& memory);
PageMemory CurrentPageMemory();

} // namespace torka::db
