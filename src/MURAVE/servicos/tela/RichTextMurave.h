#pragma once
// The court's BBCode messages on screen. Qt shows no RTF, so WriteToRich reads the control words that
// our BBCode converter writes (font and colour tables, paragraphs and alignment, colour, font, size,
// bold, italic, underline, strike-through, small capitals, sub- and superscript, list labels and
// links) into a QTextDocument. Every text arrives as plain text: nothing of a message becomes mark-up.
// Other destinations and unknown control words are skipped.
#include <string>

class QTextBrowser;
class QTextDocument;
class QUrl;

namespace qvor::libraries {
class TBBCode4D;
}  // namespace qvor::libraries

namespace qvor::murave::servicos {

// Replaces the document's contents with the converter's rich text.
void WriteToRich(const libraries::TBBCode4D& bbcode, QTextDocument& documento);
void WriteToRich(const std::string& richText, QTextDocument& documento);

// Shows a stored message: converted, or its text as it is when the conversion fails.
void MostraMensagemMurave(const std::string& mensagem, QTextBrowser& visor);

// Whether a link of a message may be opened: http and https addresses only.
bool LinkPermitido(const QUrl& url);
// Makes a click on a link open it in the browser when LinkPermitido; other links do nothing.
void ConfiguraLinks(QTextBrowser& visor);

}  // namespace qvor::murave::servicos
