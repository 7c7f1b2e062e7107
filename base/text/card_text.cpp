#include "text/card_text.h"

#include "charset/windows_1252.h"

std::string LineText(const CardLine& line)
{
    std::string text = line.Text();
    std::erase(text, '\0');
    return DecodeWindows1252(text);
}

std::vector<std::string> TextLines(std::string_view text)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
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
