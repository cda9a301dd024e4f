#pragma once

#include <QString>

#include <optional>

// The installation record: one per installation, box "application", key "application".
// Immutable; a change is a changed copy (copyWith) that replaces Database::appData() and is then
// stored. The field numbers are those of the stored record.
struct Application {
    QString appID;              // 1  identity
    QString reserved3;          // 3  always "", copyWith resets it
    QString offlineContentPath; // 4
    QString ngoID;              // 5  identity
    QString language;           // 6
    QString localServerIP;      // 7
    QString loggedInUserID;     // 8
    QString appBoard;           // 10 identity
    QString district;           // 11 identity
    QString ngoName;            // 16 identity
    QString projectID;          // 17 identity
    QString schoolID;           // 18 identity
    QString schoolName;         // 19 identity
    QString state;              // 20 identity
    QString appBoardID;         // 21 identity
    QString version;            // 24 identity
    QString appTypeName;        // 26 identity, always carried over by copyWith

    struct Changes {
        std::optional<QString> appID, offlineContentPath, ngoID, language, localServerIP, loggedInUserID,
            appBoard, district, ngoName, projectID, schoolID, schoolName, state, appBoardID, version;
    };
    // The record with the given fields replaced; field 3 becomes "" and appTypeName is kept.
    Application copyWith(const Changes &changes) const;

    bool operator==(const Application &) const = default;

    static constexpr int kTypeId = 1;
};
