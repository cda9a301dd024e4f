/*
 * Turns one list of rows into the program's text lookup: the list is expanded here into a getter
 * per row, and again in the implementation into the entry table that textFor() searches by key.
 * Getters and textFor() both end in text(), which consults one process-wide table filled by init()
 * and falls back to the default it is handed. Replacing that table makes the notifier emit
 * changed(), the cue to call the getters again, since the QString they returned earlier does not
 * follow the table. Before the first load the getters already work and give their defaults. The
 * table has no lock, so loading and reading belong on one thread.
 */
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <boost/json/object.hpp>

#include <span>

// Every static text of the screens: getter, key and built-in English default. Most getters are
// the lower camel case of their key; the others keep the names the screens use (note the crossed
// pair: key "lang" is read by language() and key "language" by lang()). An empty default means
// the text only comes from the language's table.
// clang-format off
#define VELMORA_STATIC_TEXTS(X) \
    X(activityOverview, "activity_overview", "") \
    X(activityVideos, "activity_videos", "") \
    X(address, "address", "Address") \
    X(alreadyHaveAccount, "already_have_account", "Already have an account ?") \
    X(appVersion, "app_version", "") \
    X(applicationError, "application_error", "Application not Initialized") \
    X(allow, "allow", "Allow") \
    X(allowCamera, "allow_camera", "This activity wants to use the camera. Allow it?") \
    X(allowCameraAndMicrophone, "allow_camera_and_microphone", "This activity wants to use the camera and the microphone. Allow it?") \
    X(allowMicrophone, "allow_microphone", "This activity wants to use the microphone. Allow it?") \
    X(apply, "apply", "Apply") \
    X(arts, "arts", "") \
    X(audioBooks, "audio_books", "") \
    X(audioNotPlayable, "audio_not_playable", "This audio book could not be played.") \
    X(autoplay, "autoplay", "Autoplay") \
    X(back, "back", "Back") \
    X(board, "board", "") \
    X(boardUpdated, "board_updated", "") \
    X(books, "books", "") \
    X(callUs, "call_us", "Call us") \
    X(cancel, "cancel", "Cancel") \
    X(categories, "categories", "") \
    X(categoryDataNotFound, "category_data_not_found", "Category not found") \
    X(categoryNotFound, "category_not_found", "Category Not Found") \
    X(chapter, "chapter", "") \
    X(chapterError, "chapter_error", "Somer Error Occured while loading the chapter") \
    X(charts, "charts", "") \
    X(checkDetails, "check_details", "Check Your Details") \
    X(checkDetailsHint, "check_details_hint", "Please check your details. Once submitted, Name and roll number cannot be changed later.") \
    X(chooseDirectory, "choose_directory", "Choose Directory") \
    X(city, "city", "City") \
    X(cls, "class", "Class") \
    X(classUpdated, "class_updated", "") \
    X(classroomActivities, "classroom_activities", "") \
    X(closeAnyway, "close_anyway", "Close Anyway") \
    X(closeMidwayHeading, "close_midway_heading", "Closing Midway?") \
    X(closeMidwaySubHeading, "close_midway_sub_heading", "Just a few more attempts shall improve your mastery in this topic.") \
    X(commerce, "commerce", "") \
    X(confirm, "confirm", "Confirm") \
    X(contactReachOut, "contact_reach_out", "In case you are facing any issues, you can reach out to us with the following details:") \
    X(contactUs, "contact_us", "Contact Us") \
    X(continueLearning, "continue_learning", "Continue learning") \
    X(continueThisTopic, "continue_this_topic", "Continue this topic") \
    X(correctAnswer, "correct_answer", "Correct Answer") \
    X(currentlyPlaying, "currently_playing", "Currently Playing") \
    X(contentNotAvailable, "content_not_available", "Content Not Available for the selected Chapter, Kindly select a different chapter.") \
    X(dataNotFound, "data_not_found", "Data Not Found") \
    X(days, "days", "") \
    X(daysSpentOnLearning, "days_spent_on_learning", "") \
    X(details, "details", "Details") \
    X(digitalBooks, "digital_books", "") \
    X(digitalCharts, "digital_charts", "") \
    X(diksha, "diksha", "") \
    X(district, "district", "District") \
    X(dob, "dob", "") \
    X(dontAllow, "dont_allow", "Don't allow") \
    X(edit, "edit", "Edit") \
    X(editDetails, "edit_details", "") \
    X(email, "email", "E-mail") \
    X(emptyContentPath, "empty_content_path", "Kindly select a path first") \
    X(emptyIP, "empty_ip", "The IP Address field is Empty, Kindly Enter IP Before Clicking on Submit Button") \
    X(emptyName, "empty_name", "Please Enter Your Name First") \
    X(emptyRollNumber, "empty_roll_number", "Please Enter Your Roll Number") \
    X(enterDetails, "enter_details", "Please Enter your Details") \
    X(enterValidEmail, "enter_valid_email", "Please Enter Valid Email") \
    X(enterValidName, "enter_valid_name", "Please Enter Valid Name") \
    X(enterNum, "enter_your_no", "Enter Your Number") \
    X(error, "error", "Error") \
    X(errorFetchingFile, "error_fetching_file", "Error while fetching file please check if your pendrive insert sucessfully") \
    X(errorLoadingCities, "error_loading_cities", "Error While Loading Cities") \
    X(feedback, "feedback", "Feedback") \
    X(fetchingUserError, "fetching_user_error", "Error while fetching user from database") \
    X(fileNotFound, "file_not_found", "File not found") \
    X(filter, "filter", "Filter") \
    X(filterBy, "filter_by", "Filter by") \
    X(finish, "finish", "Finish") \
    X(fullName, "full_name", "Full Name") \
    X(guideNotSetUp, "guide_not_set_up", "The guide to how the app works has not been set up on this computer. Please ask your teacher or school for help.") \
    X(hintContentPath, "hint_content_path", "Please Enter Your Path Here") \
    X(howTheAppWorks, "how_the_app_works", "How the app works") \
    X(howZeltoWorksFetcherError, "how_zelto_works_fetcher_error", "Error while fetching how the app works") \
    X(iitVideoLectures, "iit_video_lectures", "") \
    X(incorrectAnswer, "incorrect_answer", "Incorrect Answer") \
    X(invalidContentPath, "invalid_content_path", "The Application is unable to locate files at your selected location. Please select again") \
    X(invalidContentTab, "invalid_content_tab", "Offline Content is not valid") \
    X(invalidUrl, "invalid_url", "Invalid Online Link for Requested Document") \
    X(ipAddress, "ip_address", "IP Address") \
    X(ipAddressSubText, "ip_address_subtext", "Kindly enter IP address of host device") \
    X(language, "lang", "Language") \
    X(lang, "language", "") \
    X(languageMediumTitle, "language_medium_title", "In which medium do you wish to study in?") \
    X(languageUpdated, "language_updated", "") \
    X(learnMoreHeading, "learn_more_heading", "Oops!") \
    X(learnMoreSubHeading, "learn_more_sub_heading", "You answered incorrect multiple times!") \
    X(learnMoreText, "learn_more_text", "Please watch videos to help you perform better and come back again.") \
    X(lectures, "lectures", "") \
    X(letsGetStarted, "lets_get_started", "Let's Get Started") \
    X(lifeSkills, "life_skills", "") \
    X(logout, "logout", "") \
    X(logoutHeading, "logout_heading", "Confirm Logout") \
    X(logoutSubHeading, "logout_sub_heading", "Are you sure you want to Logout?") \
    X(mastery, "mastery", "Mastery") \
    X(mobileNumber, "mobile_number", "Mobile Number") \
    X(mobileNumberHint, "mobile_number_hint", "Enter Your Mobile Number") \
    X(mobileNumberLabel, "mobile_number_label", "Mobile Number") \
    X(myReports, "my_reports", "My Reports") \
    X(name, "name", "Name") \
    X(nameHint, "name_hint", "Enter Your Name") \
    X(ncertPdfSolutions, "ncert_pdf_solutions", "") \
    X(ncertVideoSolutions, "ncert_video_solutions", "") \
    X(next, "next", "Next") \
    X(noChapter, "no_chapter", "No Chapters") \
    X(noInternetToPlay, "no_internet_to_play", "No internet connection. Connect to the internet to play this video online.") \
    X(noMatchingUsersFound, "no_matching_users_found", "No matching users found") \
    X(noReports, "no_reports", "") \
    X(noReportsSubText, "no_reports_sub_text", "") \
    X(noResultsFound, "no_results", "No Search Results Found") \
    X(notPractisedYet, "not_practised_yet", "Not practised yet") \
    X(noUserFound, "no_user_found", "No user found") \
    X(nonmedical, "nonmedical_medical", "") \
    X(notAdded, "not_added", "") \
    X(notes, "notes", "") \
    X(okayGotIt, "okay_got_it", "Okay, Got it!") \
    X(onboardBoardSubtitle, "onboard_board_subtitle", "Select board you are preparing for") \
    X(onboardBoardTitle, "onboard_board_title", "Please Select Your Board") \
    X(onboardStreamSubtitle, "onboard_stream_subtitle", "Select stream you are preparing for") \
    X(onboardStreamTitle, "onboard_stream_title", "Select Your Stream") \
    X(otherSubjectBooks, "other_subject_books", "") \
    X(otp, "otp", "One Time Password") \
    X(openElsewhere, "open_elsewhere", "Open this address in another program?") \
    X(page, "page", "Page") \
    X(pathAssist, "path_assist", "Our team will assist you finding the path.") \
    X(pathNotFound, "path_not_found", "In case you are unable to locate path, please contact us on the following number") \
    X(personalDetails, "personal_details", "") \
    X(practicals, "practicals", "") \
    X(practice, "practice", "") \
    X(playbackSpeed, "playback_speed", "Playback Speed") \
    X(playNext, "play_next", "Play Next") \
    X(playOnline, "play_online", "Play Online") \
    X(practiceAnotherTopic, "practice_another_topic", "Practice Another Topic") \
    X(practiseAgain, "practise_again", "Practise again") \
    X(practiseNext, "practise_next", "Practise next") \
    X(proceed, "proceed", "Proceed") \
    X(profile, "profile", "Profile") \
    X(projects, "projects", "") \
    X(puzzleMultimedia, "puzzle_multimedia", "") \
    X(puzzlesBooks, "puzzles_books", "") \
    X(puzzlesVideo, "puzzles_multimedia", "") \
    X(puzzlesPdf, "puzzles_pdf", "") \
    X(read, "read", "Read") \
    X(reset, "reset", "Reset") \
    X(rollNoLabel, "roll_no_label", "Roll No") \
    X(rollNumber, "roll_number", "Roll Number") \
    X(rollNumberHint, "roll_number_hint", "Enter Your Roll Number") \
    X(rollNumberLabel, "roll_number_label", "Roll Number") \
    X(samplePapers, "sample_papers", "") \
    X(search, "search", "Search") \
    X(searchEmpty, "search_empty", "Search For anything you need! Type in a keyword to get Started. You \n can also use filters to narrow down your search results. Try it now!") \
    X(selectAll, "select_all", "") \
    X(selectBoard, "select_board", "select board") \
    X(selectCity, "select_city", "Select City") \
    X(selectClass, "select_class", "select class") \
    X(selectDistrict, "select_district", "Select District") \
    X(selectLanguage, "select_language", "Please select language first") \
    X(selectProfileTitle, "select_profile_title", "Select Your Profile") \
    X(selectState, "select_state", "Select State") \
    X(selectStream, "select_stream", "select stream") \
    X(showLess, "show_less", "Show Less") \
    X(showMore, "show_more", "Show more") \
    X(signup, "signup", "Sign Up") \
    X(simulation, "simulation", "") \
    X(startLearning, "start_learning", "") \
    X(startOver, "start_over", "Start over") \
    X(state, "state", "State") \
    X(stemEmpty, "stem_empty", "Nothing here yet. Come back once content for this subject is added.") \
    X(stemLoadFailed, "stem_load_failed", "This content could not be loaded.") \
    X(streamUpdated, "stream_updated", "") \
    X(subjectEmpty, "subject_empty", "No lessons have been added to this subject yet.") \
    X(subjects, "subjects", "") \
    X(submit, "submit", "Submit") \
    X(comicBooks, "syllabus_comic_books", "") \
    X(teachingAids, "teaching_aids", "") \
    X(tests, "test", "") \
    X(timePerDay, "time_per_day", "Time per Day, Last Two Weeks") \
    X(timePerSubject, "time_per_subject", "Time per Subject") \
    X(timeSpent, "time_spent", "") \
    X(timeSpentOnLearning, "time_spent_on_learning", "") \
    X(timelines, "timelines", "") \
    X(tryAgain, "try_again", "Try Again") \
    X(unSelectAll, "unselect_all", "") \
    X(unexpectedContentError, "unexpected_content_error", "This should not have happened! \n An Unexpected Error is stopping us to load the content,\n Please Report this error to ") \
    X(updateProfile, "update_profile", "Update Profile") \
    X(validMobileNumber, "valid_mobile_number", "Please Enter Valid Mobile Number") \
    X(video, "video", "") \
    X(videoPracticals, "video_practicals", "") \
    X(videoNotAvailable, "video_not_available", "Video Not Available") \
    X(videoNotAvailableText, "video_not_available_text", "The Content is not available locally. Kindly connect to the internet first or contact the administrator") \
    X(wellDoneHeading, "well_done_heading", "Well Done") \
    X(wellDoneSubHeading, "well_done_sub_heading", "You have Mastered the topic") \
    X(whatsapp, "whatsapp", "WhatsApp") \
    X(workBooks, "work_books", "") \
    X(worksheets, "worksheets", "") \
    X(yes, "yes", "Yes") \
    X(yourName, "your_name", "Your Name") \
    X(yourSubjects, "your_subjects", "")
// clang-format on

// Announces every change of the current text table, so the screens read their texts again.
class BilingualNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    // Goes out after a successful init() and after resetForTesting(), both times once the table
    // has been replaced and the record of reported keys cleared, so a directly connected slot that
    // calls a getter already reads the new texts. A load that fails leaves by an exception before
    // the table is assigned and sends nothing. The old and new tables are not compared, so loading
    // the same language twice announces twice. init() has no suspension point, so its signal is
    // sent before the call returns.
    void changed();
};

// Every text shown on the screens, by key, in the pupil's language, with a built-in English
// default per key. The table of the current language is loaded from the asset
// "assets/jsons/bilingual_<language>.json"; a key it lacks falls back to the default.
class Bilingual {
public:
    // Loads "assets/jsons/bilingual_<language>.json", for the text language of the signed-in
    // pupil (UserMgr::userLang); never fails (a failure is logged and the previous table stays).
    // A language holding a path separator is refused like a class id in a file name.
    static QCoro::Task<> init(QString language);
    // Bilingual has only static members and so no object of its own that could send a signal; this
    // QObject does it for them. It is created on the first call and stays the same object
    // afterwards, which lets a screen connect before init() has run and still hear of later loads.
    // The function keeps ownership: callers must not delete it. As a QObject it belongs to the
    // thread that made the first call, which decides where queued work for it would run.
    static BilingualNotifier &notifier();
    // The current table, key to text; empty until the first successful init().
    static const boost::json::object &source();

    // The text under key in the current table, else the default. Never fails: a present value
    // that is not a text gives the default too, and the key is logged (once per table).
    static QString text(const char *key, const QString &defaultText);
    // The text of any key of the table, with that key's default (screens that name texts by
    // key); "" for a key the table does not know.
    static QString textFor(const QString &key);

    // One row of the key list in a form that can be walked at run time, where the getters can only
    // be called by name. It holds plain pointers to string literals so that the whole array can be
    // constexpr and needs no set-up at start. The rows are filled by position as {key,
    // defaultText}, and both members have the same type, so swapping their order here would still
    // compile but make textFor() search the defaults.
    struct Entry {
        // Serves as the name in the language's JSON table and as the name textFor() compares with,
        // by content and case-sensitively. For the support contacts it is the name of the
        // installation setting as well, so renaming one of those means renaming it in all three
        // places. textFor() takes the first entry that matches; if two rows shared a key, the
        // default of the earlier one would be used.
        const char *key;
        // Null and empty mean different things here. With no table loaded, textFor("arts") finds
        // the default "" and returns an empty text, while textFor("support_number") finds nullptr
        // and goes on to ask InstallationSettings for "support_number". A test for emptiness
        // instead of null would send rows such as "arts" to the settings too.
        const char *defaultText; // nullptr: the default is an installation setting
    };
    // Every key of the table (the support contacts last).
    static std::span<const Entry> entries();

// The default has to be written as a string literal in the list, because QStringLiteral builds its
// UTF-16 data at compile time and cannot take a pointer or a variable. A new row needs no other
// change to get both its getter and its entry, but its getter name must be new, since a second
// function with the same name and no parameters does not compile. A repeated key does compile, as
// nothing here compares keys.
#define VELMORA_STATIC_TEXT_GETTER(getter, key, defaultText) \
    static QString getter() { return text(key, QStringLiteral(defaultText)); }
    // The row X(back, "back", "Back") becomes a function back() that returns text("back",
    // QStringLiteral("Back")). With {"back": "Zurück"} loaded it gives "Zurück"; with no such key
    // it gives "Back". With {"back": ""} it gives an empty text, because an empty string in the
    // table is still a text and wins over the default. The lookup is repeated on every call, so a
    // getter needs no refresh of its own after a language change.
    VELMORA_STATIC_TEXTS(VELMORA_STATIC_TEXT_GETTER)
#undef VELMORA_STATIC_TEXT_GETTER

    // Support contacts: their defaults are installation settings, not built in.
    static QString contactEmail();
    // Reads the key "contact_phone_text", first in the language's table and then in the
    // installation's settings. It cannot be a row of the list above, because a row's default is
    // fixed at compile time and a setting is known only at run time. A further contact therefore
    // takes three steps by hand: a getter here, its definition, and an entry with a nullptr
    // default; without the entry textFor() would return an empty text for its key.
    static QString contactPhoneText();
    // A number in a language's table must be quoted to count. {"support_number": "12345"} is shown
    // as 12345, but {"support_number": 12345} is a JSON number, not a text, so text() logs the key
    // and the installation's setting is shown instead. The setting is read on each call, before
    // the table is consulted, even when the table has its own wording.
    static QString supportNumber();

    // Forgets the loaded table (tests).
    static void resetForTesting();
};
