/*
 * Renders a document as an A5 PDF in memory: a title page, doc.textPages pages of stock paragraphs
 * and a bar chart page. render() owns the painter and calls the page functions in order, drawing
 * each page's footer just before it moves on. The page functions share the painter and set the
 * pens and fonts they need, so none relies on what the previous one left behind. The finished
 * bytes pass through withFixedDates() before they are returned.
 */
#include "Documents.h"

#include "Artwork.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <stdexcept>

using Curriculum::Lang;

namespace Documents {

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

const QStringList &paragraphs(Lang lang)
{
    // Neither list may become empty, as textPage() takes an index modulo its size. The two are
    // independent texts, not translations, and may differ in length.
    static const QStringList english{
        "Every topic starts with a question. Before you read on, think about what you already know and write "
        "down one thing you would like to find out.",
        "Read each example slowly. Cover the worked answer, try the step yourself, and then compare. Mistakes "
        "are useful: they show you exactly which step to practise.",
        "Key idea: a rule is only useful when you know when it applies. For every rule in this chapter, note one "
        "case where it works and one where it does not.",
        "Draw a picture whenever you can. A quick sketch of the situation often shows the answer before any "
        "calculation does.",
        "Summary: explain the chapter to a friend in three sentences. If you cannot, go back to the part that "
        "felt unclear and read it once more.",
        "Check yourself: answer the questions at the end of the chapter without looking back, then mark the ones "
        "you were unsure of and revisit them tomorrow.",
    };
    static const QStringList hindi{
        u("हर कहानी एक सवाल से शुरू होती है। आगे पढ़ने से पहले सोचिए कि आप पहले से क्या जानते हैं और एक बात लिखिए "
          "जो आप जानना चाहते हैं।"),
        u("एक गाँव में मीरा नाम की लड़की रहती थी। उसे तारों को देखना बहुत पसंद था। हर रात वह आसमान में नए तारे "
          "गिनती और उनके नाम रखती।"),
        u("एक दिन उसके शिक्षक ने बताया कि तारे बहुत दूर हैं और उनका प्रकाश हम तक पहुँचने में वर्षों लगाता है। मीरा "
          "हैरान रह गई और उसने और पढ़ने का निश्चय किया।"),
        u("अगले दिन मीरा पुस्तकालय गई और तारों के बारे में एक किताब ले आई। उसने सीखा कि सूर्य भी एक तारा है, जो "
          "हमारे सबसे पास है।"),
        u("रात को उसने अपने छोटे भाई को ध्रुव तारा दिखाया और बताया कि यह सदा उत्तर दिशा में दिखता है, इसलिए यात्री "
          "इससे रास्ता पहचानते थे।"),
        u("कहानी से सीख: जिज्ञासा सीखने की पहली सीढ़ी है। प्रश्न पूछते रहिए और उत्तर खोजते रहिए।"),
    };
    return lang == Lang::Hindi ? hindi : english;
}

QString pageLabel(Lang lang, int page)
{
    return (lang == Lang::Hindi ? u("पृष्ठ ") : QStringLiteral("Page ")) + QString::number(page);
}

void footer(QPainter &p, const QRectF &page, const MediaPool::Document &doc, int number)
{
    p.setPen(QColor(0x607D8B));
    p.setFont(Artwork::font(11, false, doc.title));
    p.drawText(QRectF(page.left(), page.bottom() - 24, page.width(), 20), Qt::AlignCenter,
               doc.title + QStringLiteral("  ·  ") + pageLabel(doc.lang, number));
}

void titlePage(QPainter &p, const QRectF &page, const MediaPool::Document &doc)
{
    p.setPen(Qt::NoPen);
    p.setBrush(doc.theme);
    // The band reaches 40 units into the margins at the top and sides. On a page about 680 units
    // high it ends near 680 * 0.45 - 40 = 266, below the subtitle box that ends at 250, so the
    // white text stays on colour.
    p.drawRect(QRectF(page.left() - 40, page.top() - 40, page.width() + 80, page.height() * 0.45));
    p.setPen(Qt::white);
    p.setFont(Artwork::font(40, true, doc.title));
    p.drawText(QRectF(page.left(), page.top() + 60, page.width(), 120), Qt::AlignCenter | Qt::TextWordWrap,
               doc.title);
    p.setFont(Artwork::font(18, false, doc.title));
    p.drawText(QRectF(page.left(), page.top() + 190, page.width(), 60), Qt::AlignCenter | Qt::TextWordWrap,
               doc.subtitle);
    p.setBrush(doc.theme.lighter(160));
    // Without this the white text pen would outline the circle.
    p.setPen(Qt::NoPen);
    p.drawEllipse(page.center() + QPointF(0, 180), 90, 90);
    Artwork::drawGlyph(p, Curriculum::Glyph::Leaf, QRectF(page.center() + QPointF(-60, 120), QSizeF(120, 120)),
                       doc.theme.darker(120));
}

void textPage(QPainter &p, const QRectF &page, const MediaPool::Document &doc, int part)
{
    const auto &texts = paragraphs(doc.lang);
    p.setPen(doc.theme.darker(110));
    p.setFont(Artwork::font(24, true, doc.title));
    const QString heading = (doc.lang == Lang::Hindi ? u("भाग ") : QStringLiteral("Part ")) + QString::number(part);
    p.drawText(QRectF(page.left(), page.top(), page.width(), 40), Qt::AlignLeft | Qt::AlignVCenter, heading);
    p.setPen(QColor(0x212121));
    p.setFont(Artwork::font(16, false, doc.title));
    double y = page.top() + 60;
    for (int i = 0; i < 4; ++i) {
        // part counts from 1. With six paragraphs, part 1 shows entries 0 to 3, part 2 shows 4, 5,
        // 0 and 1, and part 3 shows 2 to 5; then the cycle starts again.
        const QString &text = texts[((part - 1) * 4 + i) % texts.size()];
        QRectF used;
        p.drawText(QRectF(page.left(), y, page.width(), page.height() - y), Qt::AlignLeft | Qt::TextWordWrap, text,
                   &used);
        // drawText() reports the area the wrapped text really took, so the next paragraph starts
        // 18 units below it whatever its line count.
        y = used.bottom() + 18;
    }
}

// A labelled bar chart: simple, readable at thumbnail size, and clearly a figure.
void figurePage(QPainter &p, const QRectF &page, const MediaPool::Document &doc)
{
    const bool hi = doc.lang == Lang::Hindi;
    p.setPen(doc.theme.darker(110));
    p.setFont(Artwork::font(24, true, doc.title));
    p.drawText(QRectF(page.left(), page.top(), page.width(), 40), Qt::AlignLeft | Qt::AlignVCenter,
               hi ? u("चित्र") : QStringLiteral("Figure"));
    const QRectF chart(page.left() + 40, page.top() + 90, page.width() - 80, 320);
    p.setPen(QPen(QColor(0x263238), 3));
    p.drawLine(chart.bottomLeft(), chart.bottomRight());
    p.drawLine(chart.bottomLeft(), chart.topLeft());
    // The count of five also appears in the slot width, the loop bound and the caption, so these
    // change together.
    const int values[] = {3, 5, 4, 7, 6};
    const double barWidth = chart.width() / 5 * 0.6;
    p.setFont(Artwork::font(13, false, doc.title));
    for (int i = 0; i < 5; ++i) {
        // Dividing by 8, one more than the largest value, leaves headroom for the number above the
        // bar: 7 gives 280 of the 320 units, and the label starts 22 higher.
        const double h = chart.height() * values[i] / 8.0;
        const QRectF bar(chart.left() + chart.width() / 5 * (i + 0.2), chart.bottom() - h, barWidth, h);
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? doc.theme : doc.theme.lighter(140));
        p.drawRect(bar);
        p.setPen(QColor(0x263238));
        p.drawText(QRectF(bar.left() - 10, chart.bottom() + 6, barWidth + 20, 20), Qt::AlignCenter,
                   QString(QChar('A' + i)));
        p.drawText(QRectF(bar.left(), bar.top() - 22, barWidth, 20), Qt::AlignCenter, QString::number(values[i]));
    }
    p.setFont(Artwork::font(14, false, doc.title));
    p.drawText(QRectF(page.left(), chart.bottom() + 50, page.width(), 60), Qt::AlignCenter | Qt::TextWordWrap,
               hi ? u("पाँच समूहों की तुलना: सबसे ऊँचा स्तंभ सबसे बड़ा मान दिखाता है।")
                  : QStringLiteral("Comparing five groups: the tallest bar shows the largest value."));
}

// QPdfWriter stamps the time of writing into the document; a fixed stamp of the same length
// keeps the byte offsets of the file valid and makes two runs identical.
QByteArray withFixedDates(QByteArray pdf)
{
    static const QRegularExpression stamp(QStringLiteral("D:\\d{14}"));
    static const QRegularExpression xmpDate(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d"));
    // Latin-1 maps each byte to one character and back, so the binary streams in the PDF come
    // through unchanged; decoding as UTF-8 would corrupt them.
    QString text = QString::fromLatin1(pdf);
    // Both replacements are as long as what they match, 16 and 19 characters, because the PDF's
    // cross-reference table stores byte offsets.
    text.replace(stamp, QStringLiteral("D:20240101000000"));
    text.replace(xmpDate, QStringLiteral("2024-01-01T00:00:00"));
    return text.toLatin1();
}

} // namespace

QByteArray render(const MediaPool::Document &doc)
{
    QByteArray bytes;
    {
        // The inner scope destroys painter, writer and buffer, in that order, before the bytes are
        // read below, so the PDF is complete by then.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        // The fixed offsets in the page functions are in these units, so another resolution would
        // upset the layout. A5 less the 15 mm margins gives a page of about 446 by 680.
        writer.setResolution(96);
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("velmora-demo"));
        QPainter p;
        if (!p.begin(&writer))
            throw std::runtime_error("cannot start the document " + doc.file.toStdString());
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF page(0, 0, writer.width(), writer.height());
        int number = 1;
        titlePage(p, page, doc);
        for (int part = 1; part <= doc.textPages; ++part) {
            // The footer belongs to the page being left, so it has to come before newPage(). With
            // two text pages the title page gets 1, the text pages 2 and 3, and the figure 4; with
            // none, the figure gets 2.
            footer(p, page, doc, number++);
            writer.newPage();
            textPage(p, page, doc, part);
        }
        footer(p, page, doc, number++);
        writer.newPage();
        figurePage(p, page, doc);
        footer(p, page, doc, number);
        p.end();
    }
    return withFixedDates(bytes);
}

} // namespace Documents
