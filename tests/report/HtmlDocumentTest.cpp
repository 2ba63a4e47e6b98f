// The tests' HTML reader refuses what a page must never hold, so that a page
// it reads is well formed.
#include "HtmlDocument.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(HtmlDocument, RefusesPagesThatAreNotWellFormed) {
    const std::string head = "<!DOCTYPE html>\n<html lang=\"ca\"><body>";
    const std::string tail = "</body></html>";
    struct Case {
        const char* body;
        const char* fault;
    };
    for (const Case c :
         {Case{"<p>Núria <b> & Co</p>", "bad character reference"},
          Case{"<p>Núria <b>x</p>", "closes"}, Case{"<p>a &copy; b</p>", "bad character reference"},
          Case{"<p>a < b</p>", "starts no tag"}, Case{"<p title=x>a</p>", "double quotes"},
          Case{"<p title=\"<b>\">a</p>", "bad value"}, Case{"<p id=\"a\" id=\"b\">a</p>", "twice"},
          Case{"<div/>", "not a void element"}, Case{"<p>open", "</body> closes <p>"}}) {
        const test::HtmlParse parse = test::parseHtml(head + c.body + tail);
        EXPECT_NE(parse.error.find(c.fault), std::string::npos) << c.body << ": " << parse.error;
    }
    EXPECT_NE(test::parseHtml("<html></html>").error.find("DOCTYPE"), std::string::npos);
    EXPECT_NE(test::parseHtml(head).error.find("never closed"), std::string::npos);
}

TEST(HtmlDocument, ReadsAWellFormedPageIntoATree) {
    const test::HtmlParse parse = test::parseHtml(
        "<!DOCTYPE html>\n<html lang=\"ca\"><head><meta charset=\"utf-8\"><style>p > b { }</style>"
        "</head><body><p class=\"x\">N&uacute;ria</p></body></html>");
    EXPECT_NE(parse.error, "") << "&uacute; is not among the references a report uses";
    const test::HtmlParse good = test::parseHtml(
        "<!DOCTYPE html>\n<html lang=\"ca\"><head><meta charset=\"utf-8\"><style>p > b { }</style>"
        "</head><body><p class=\"x\">Núria &lt;b&gt; &amp;&#39;<br> <svg><title>T</title><line "
        "x1=\"0\"/>ok</svg></p></body></html>");
    ASSERT_EQ(good.error, "");
    const auto p = good.document.all("p");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p.front()->attribute("class"), "x");
    EXPECT_EQ(p.front()->textContent(), "Núria <b> &' ok");
    EXPECT_EQ(good.document.all("line").size(), 1u);
}

} // namespace
} // namespace zq
