/*
 * Builds the routes and the body under which one usage record is uploaded. Both route functions
 * share one pattern and differ only in the kind segment. The body starts as every field in text
 * form, gains the two identifiers and then loses the fields its content type does not report. No
 * state is kept, so the same record and identifiers give the same result each time.
 */
#include "services/api/ReportUpload.h"

#include "util/Json.h"

#include <QLocale>

#include <cmath>
#include <initializer_list>
#include <string_view>

namespace ReportUpload {

namespace {

QString route(const char *kind, const QString &ngoID, const QString &appID, const QString &timestamp)
{
    // The four values go in by one call, so a "%1" inside an identifier is not itself replaced.
    // Kind raw_usage with N1, A1 and 42 gives "/reports/quorvel/raw_usage/N1/A1_75S42".
    return QStringLiteral("/reports/quorvel/%1/%2/%3_75S%4").arg(QLatin1String(kind), ngoID, appID, timestamp);
}

void removeKeys(boost::json::object &body, std::initializer_list<std::string_view> keys)
{
    for (const auto key : keys)
        body.erase(key);
}

// A practice record's mastery (0 to 1) as a whole percentage; "0" when it is absent or no number.
QString wholePercent(const boost::json::value *mastery)
{
    if (!mastery || !mastery->is_number())
        return QStringLiteral("0");
    // Rounded, not cut: 0.29 * 100.0 falls slightly below 29 in binary and still gives "29".
    return QString::number(std::llround(mastery->to_number<double>() * 100.0));
}

} // namespace

QString syncEndpointRawUsage(const QString &ngoID, const QString &appID, const QString &timestamp)
{
    return route("raw_usage", ngoID, appID, timestamp);
}

QString syncEndpointUnprocessedRawUsage(const QString &ngoID, const QString &appID, const QString &timestamp)
{
    return route("raw_usage_unprocessed", ngoID, appID, timestamp);
}

QString textOf(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::string:
        return Json::toQString(value.get_string());
    case boost::json::kind::int64:
        return QString::number(value.get_int64());
    case boost::json::kind::uint64:
        return QString::number(value.get_uint64());
    case boost::json::kind::double_: {
        // 2.0 becomes "2.0" here, whereas 0.46 has a fraction and takes the shortest form below.
        const double number = value.get_double();
        // A whole real number still shows that it is one.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e21)
            return QString::number(number, 'f', 0) + QStringLiteral(".0");
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case boost::json::kind::bool_:
        return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::null:
        return QStringLiteral("null");
    default:
        return Json::serialize(value);
    }
}

std::optional<boost::json::object> body(const LocalReport &record, const QString &appID, const QString &projectID)
{
    // Kept beside body, whose values all become text: wholePercent needs mastery still as a
    // number.
    const boost::json::object map = record.toMap();
    boost::json::object body;
    for (const auto &[key, value] : map)
        body[key] = Json::toJson(textOf(value));
    body["app_id"] = Json::toJson(appID);
    body["project_id"] = Json::toJson(projectID);

    const QString type = record.contentType;
    if (type == QLatin1String("video") || type == QLatin1String("audio") || type == QLatin1String("html")) {
        removeKeys(body, {"pages_read", "total_pages", "mastery", "marks"});
    } else if (type == QLatin1String("pdf")) {
        removeKeys(body, {"marks", "mastery"});
    } else if (type == QLatin1String("assessment") && record.categoryID == QLatin1String("practice")) {
        // This branch has to stand before the plain assessment one, which would drop mastery.
        removeKeys(body, {"marks", "pages_read", "total_pages"});
        body["mastery"] = Json::toJson(wholePercent(map.if_contains("mastery")));
    } else if (type == QLatin1String("assessment")) {
        removeKeys(body, {"marks", "mastery", "pages_read", "total_pages"});
    } else {
        // The synchronisation pass sends nothing for such a record and leaves it stored.
        return std::nullopt;
    }
    return body;
}

} // namespace ReportUpload
