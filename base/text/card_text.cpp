#include "text/card_text.h"

#include "charset/windows_1252.h"

std::string LineText(const CardLine& line)
{
    return DecodeWindows1252(line.Text());
}

std::vector<std::string> SideLines(const TSeite& side)
{
    std::vector<std::string> lines;
    for (const CardLine& line : side.Zeile)
        lines.push_back(LineText(line));
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string JoinedSide(const TSeite& side, const std::string& separator)
{
    std::string joined;
    const std::vector<std::string> lines = SideLines(side);
    for (std::size_t k = 0; k < lines.size(); ++k)
        joined += (k > 0 ? separator : "") + lines[k];
    return joined;
}
