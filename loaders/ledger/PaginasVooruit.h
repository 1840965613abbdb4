// Fresh pages of a range written ahead of its writer, by a thread of their own: the first write
// to a page costs its clearing (on a virtual machine that backs memory as it is first used, far
// more), which is then done beside the writer's work instead of in it. Only a stretch ahead of
// the writer is prepared, so that pages it never reaches cost no memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

class PaginasVooruit {
public:
    // The range [begin, begin + lengte) of memory mapped straight from the system, begin on a
    // page. Where the system starts no thread or cannot prepare pages, the writer simply
    // writes them itself.
    PaginasVooruit(char* begin, std::size_t lengte);
    ~PaginasVooruit() { Stop(); }
    PaginasVooruit(const PaginasVooruit&) = delete;
    PaginasVooruit& operator=(const PaginasVooruit&) = delete;

    // The writer has written the range up to this offset.
    void Geschreven(std::size_t tot);
    // Ends the preparing and waits for it; the range may then be moved or given back.
    void Stop();

private:
    static constexpr std::size_t kVooruit = 8 << 20;
    static constexpr std::size_t kStap = 2 << 20;
    static constexpr std::size_t kGestopt = ~std::size_t{0};

    void bereidVoor();

    char* m_begin;
    std::size_t m_lengte;
    std::atomic<std::size_t> m_geschreven{0};
    std::thread m_draad;
};
