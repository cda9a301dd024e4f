import QtQuick

// The expandable card of the reports, 500 wide: a 50 by 50 leading box, the title, and the
// children listed under it when opened.
ExpansionCard {
    implicitWidth: 500
    leadingSize: 50
}
