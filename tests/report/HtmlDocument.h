#pragma once
// A strict reader of the report's HTML for the tests: the page must be well
// formed (every element closed in order but the void ones, attributes quoted,
// every & a known character reference, no raw < in text or attributes), and
// is then a tree to look things up in.

#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq::test {

struct HtmlNode {
    std::string tag; // empty for a text node
    std::map<std::string, std::string> attributes;
    std::vector<HtmlNode> children;
    std::string text; // a text node's text, references decoded

    std::string attribute(const std::string& name) const {
        const auto it = attributes.find(name);
        return it == attributes.end() ? "" : it->second;
    }
    // All the text inside as a reader sees it: references decoded, soft hyphens
    // dropped, white space runs as one blank.
    std::string textContent() const {
        std::string all;
        collectText(all);
        for (std::size_t soft; (soft = all.find("\u00ad")) != std::string::npos;) {
            all.erase(soft, std::string("\u00ad").size());
        }
        std::string squeezed;
        for (const char c : all) {
            const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
            if (!blank || (!squeezed.empty() && squeezed.back() != ' ')) {
                squeezed += blank ? ' ' : c;
            }
        }
        while (!squeezed.empty() && squeezed.back() == ' ') {
            squeezed.pop_back();
        }
        return squeezed;
    }
    void visit(const std::function<void(const HtmlNode&)>& f) const {
        f(*this);
        for (const HtmlNode& c : children) {
            c.visit(f);
        }
    }
    std::vector<const HtmlNode*> all(const std::string& name) const {
        std::vector<const HtmlNode*> found;
        visit([&](const HtmlNode& n) {
            if (n.tag == name) {
                found.push_back(&n);
            }
        });
        return found;
    }

  private:
    void collectText(std::string& into) const {
        into += text;
        for (const HtmlNode& c : children) {
            // A plot's title and description and the style are not shown as
            // the text of what holds them.
            if (c.tag != "title" && c.tag != "desc" && c.tag != "style") {
                c.collectText(into);
            }
        }
    }
};

struct HtmlParse {
    HtmlNode document; // its children: the html element
    std::string error; // empty when the page is well formed
};

inline HtmlParse parseHtml(std::string_view page) {
    HtmlParse result;
    std::vector<HtmlNode*> open{&result.document};
    std::size_t i = 0;
    const auto fail = [&](const std::string& why) {
        // Line of the fault, for the message.
        int line = 1;
        for (std::size_t k = 0; k < i && k < page.size(); ++k) {
            line += page[k] == '\n';
        }
        result.error = "line " + std::to_string(line) + ": " + why;
    };
    const auto isVoid = [](const std::string& t) {
        for (const char* v : {"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
                              "meta", "source", "track", "wbr"}) {
            if (t == v) {
                return true;
            }
        }
        return false;
    };
    const auto inSvg = [&] {
        for (const HtmlNode* n : open) {
            if (n->tag == "svg") {
                return true;
            }
        }
        return false;
    };
    // Text with its references decoded; nothing on a bad reference or a raw <.
    const auto decode = [&](std::string_view raw, std::string& out) {
        for (std::size_t k = 0; k < raw.size(); ++k) {
            if (raw[k] == '<') {
                return false;
            }
            if (raw[k] != '&') {
                out += raw[k];
                continue;
            }
            const std::size_t end = raw.find(';', k);
            if (end == std::string_view::npos) {
                return false;
            }
            const std::string name(raw.substr(k + 1, end - k - 1));
            static const std::map<std::string, std::string> named = {
                {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"nbsp", "\u00a0"}};
            if (const auto it = named.find(name); it != named.end()) {
                out += it->second;
            } else if (name.size() > 1 && name[0] == '#' &&
                       name.find_first_not_of("0123456789", 1) == std::string::npos) {
                const long code = std::stol(name.substr(1));
                if (code < 0x20 || code > 0x7e) {
                    return false; // only the ASCII ones are needed here
                }
                out += static_cast<char>(code);
            } else {
                return false;
            }
            k = end;
        }
        return true;
    };

    if (page.substr(0, 15) == "<!DOCTYPE html>") {
        i = 15;
    } else {
        fail("no <!DOCTYPE html> first");
        return result;
    }
    while (i < page.size()) {
        if (page[i] != '<') {
            const std::size_t end = std::min(page.find('<', i), page.size());
            HtmlNode text;
            if (!decode(page.substr(i, end - i), text.text)) {
                fail("bad character reference or raw < in text");
                return result;
            }
            open.back()->children.push_back(std::move(text));
            i = end;
            continue;
        }
        if (page.substr(i, 4) == "<!--") {
            const std::size_t end = page.find("-->", i);
            if (end == std::string_view::npos) {
                fail("comment not closed");
                return result;
            }
            i = end + 3;
            continue;
        }
        const bool closing = page.substr(i, 2) == "</";
        std::size_t k = i + (closing ? 2 : 1);
        std::string name;
        while (k < page.size() &&
               (std::isalnum(static_cast<unsigned char>(page[k])) != 0 || page[k] == '-')) {
            name += page[k++];
        }
        if (name.empty() || std::isalpha(static_cast<unsigned char>(name[0])) == 0) {
            fail("a < that starts no tag");
            return result;
        }
        if (closing) {
            if (k >= page.size() || page[k] != '>') {
                fail("bad end tag </" + name);
                return result;
            }
            if (open.size() < 2 || open.back()->tag != name) {
                fail("</" + name + "> closes <" + open.back()->tag + ">");
                return result;
            }
            open.pop_back();
            i = k + 1;
            continue;
        }
        HtmlNode element;
        element.tag = name;
        bool selfClosed = false;
        for (;;) {
            while (k < page.size() && std::isspace(static_cast<unsigned char>(page[k])) != 0) {
                ++k;
            }
            if (k >= page.size()) {
                fail("tag <" + name + " not closed");
                return result;
            }
            if (page[k] == '>') {
                ++k;
                break;
            }
            if (page.substr(k, 2) == "/>") {
                selfClosed = true;
                k += 2;
                break;
            }
            std::string attribute;
            while (k < page.size() && (std::isalnum(static_cast<unsigned char>(page[k])) != 0 ||
                                       page[k] == '-' || page[k] == ':')) {
                attribute += page[k++];
            }
            if (attribute.empty()) {
                fail("bad attribute in <" + name + ">");
                return result;
            }
            std::string value;
            if (k < page.size() && page[k] == '=') {
                if (k + 1 >= page.size() || page[k + 1] != '"') {
                    fail("attribute " + attribute + " of <" + name + "> not in double quotes");
                    return result;
                }
                const std::size_t end = page.find('"', k + 2);
                if (end == std::string_view::npos ||
                    !decode(page.substr(k + 2, end - k - 2), value)) {
                    fail("bad value of attribute " + attribute + " of <" + name + ">");
                    return result;
                }
                k = end + 1;
            }
            if (element.attributes.count(attribute) != 0) {
                fail("attribute " + attribute + " twice in <" + name + ">");
                return result;
            }
            element.attributes[attribute] = value;
        }
        i = k;
        if (selfClosed && !isVoid(name) && !inSvg() && name != "svg") {
            fail("<" + name + "/> is not a void element");
            return result;
        }
        open.back()->children.push_back(std::move(element));
        HtmlNode* added = &open.back()->children.back();
        if (name == "style" || name == "script") {
            const std::string end = "</" + name + ">";
            const std::size_t stop = page.find(end, i);
            if (stop == std::string_view::npos) {
                fail("<" + name + "> not closed");
                return result;
            }
            HtmlNode raw;
            raw.text = std::string(page.substr(i, stop - i));
            added->children.push_back(std::move(raw));
            i = stop + end.size();
        } else if (!selfClosed && !isVoid(name)) {
            open.push_back(added);
        }
    }
    if (open.size() != 1) {
        fail("<" + open.back()->tag + "> never closed");
    }
    return result;
}

} // namespace zq::test
