// Where the pull reader's bytes come from: a plain file, or a compressed file inflated on the
// fly. The reader decodes what a source delivers; the source reports why its input ended early.
#pragma once

#include <cstddef>
#include <string>

class InvoerBron {
public:
    virtual ~InvoerBron() = default;
    // Copies up to max bytes of input to doel; 0 when the input has ended.
    virtual std::size_t Lees(char* doel, std::size_t max) = 0;
    // Called when the reader wants no more (a 0 byte ended the text): a source whose end
    // proves its integrity reads on to it, so that Fout() can still tell.
    virtual void LeesUit() {}
    // Why the input ended before its proper end (a Dutch reason); empty when it did not.
    const std::string& Fout() const { return m_fout; }
    // True when the failure was the file system refusing to read.
    bool IsLeesfout() const { return m_leesfout; }

protected:
    std::string m_fout;
    bool m_leesfout = false;
};
