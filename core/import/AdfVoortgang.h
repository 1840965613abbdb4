// What the flat-file reader tells whoever shows its progress: that reading has begun, the
// number of mutation lines read every 500 lines, and that the import has completed.
#pragma once

namespace kpw {

class AdfVoortgang {
public:
    virtual ~AdfVoortgang() = default;
    // The header has been read; the line count starts at 0.
    virtual void begonnen() = 0;
    // aantal mutation lines have been read (a multiple of 500). The display may let pending
    // window messages run here.
    virtual void regelsGelezen(int aantal) = 0;
    // The import completed; hide the count.
    virtual void voltooid() = 0;
};

} // namespace kpw
