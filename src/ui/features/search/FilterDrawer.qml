import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The search filter, a drawer 380 wide from the right: the subjects of the pupil's class and
// the 23 content categories, each a group of check boxes. The choice starts from the filter in
// force each time the drawer opens and lives only while it is shown. Apply makes the choice the
// filter of the results (SearchCubit.applyFilter: only items of a chosen subject and a chosen
// category are shown; a group with nothing chosen does not narrow) and closes the drawer. Reset
// clears the choice and the filter in force, so every result shows again; the drawer stays open.
CommonDrawer {
    id: root
    objectName: "filterDrawer"
    width: Math.min(380, (parent ? parent.width : 380) * 0.9)

    onAboutToShow: {
        subjectsGroup.chosen = Array.from(SearchCubit.filterSubjects)
        categoriesGroup.chosen = Array.from(SearchCubit.filterCategories)
        subjectsGroup.expanded = true
        categoriesGroup.expanded = true
    }

    header: RowLayout {
        width: parent ? parent.width : 0
        spacing: 8
        MaterialIcon {
            name: "filter_list"
            size: 24
            color: Theme.darkText
        }
        Text {
            Layout.fillWidth: true
            text: Texts.filterBy
            color: Theme.darkText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: Texts.filterBy
        }
    }

    FilterExpandable {
        id: subjectsGroup
        Layout.fillWidth: true
        groupName: "subjects"
        title: Texts.subjects
        ids: SearchGlobals.subjectIds
        labels: SearchGlobals.subjectNames
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        implicitHeight: 1
        color: Theme.borderGrey
    }
    FilterExpandable {
        id: categoriesGroup
        Layout.fillWidth: true
        groupName: "categories"
        title: Texts.categories
        ids: SearchGlobals.categoryIds
        labels: SearchGlobals.categoryTitles
    }

    footer: RowLayout {
        width: parent ? parent.width : 0
        spacing: 12
        CustomMaterialButton {
            objectName: "filterApply"
            Layout.fillWidth: true
            label: Texts.apply
            Accessible.name: Texts.apply
            onTapped: {
                SearchCubit.applyFilter(subjectsGroup.chosen, categoriesGroup.chosen)
                root.close()
            }
        }
        CustomMaterialButton {
            objectName: "filterReset"
            Layout.fillWidth: true
            label: Texts.reset
            backgroundColor: Theme.white
            labelColor: Theme.blue
            borderColor: Theme.blue
            Accessible.name: Texts.reset
            onTapped: {
                subjectsGroup.chosen = []
                categoriesGroup.chosen = []
                SearchCubit.resetFilter()
            }
        }
    }
}
