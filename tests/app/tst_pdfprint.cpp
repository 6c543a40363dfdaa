// Every report printed as a customer gets it: the workbooks the windows write are converted
// to PDF by LibreOffice (headless, a private profile per run), once with only the fonts a
// fresh Debian desktop has (Carlito hidden through fontconfig) and once with Carlito, and
// the pages read back with poppler: no empty page, every line of the sheet whole on one page
// and inside the page's margins, the chart whole on one page, the page number and count in
// every footer, the page count the content needs, the same with both font sets.
//
// PODBOR_KEEP_REPORTS=<folder> keeps the workbooks and PDFs there for a look.

#include "app/Gidroelevator.h"
#include "app/Main.h"
#include "app/Teo.h"
#include "app/questionnairecontrols.h"
#include "core/base/clock.h"
#include "core/questionnaire/questionnaire.h"
#include "spreadsheet/spreadsheet.h"
#include "testsupport.h"
#include "xlsxreader.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

namespace {

// What printed() expects of one report. The name ties together the workbook, the PDF of each font
// set and the kept copies, so it has to equal the base name of the .xlsx file.
struct Report {
    QString name;           // the file's base name
    // Compared exactly: a page too many fails just as a missing one does.
    int pages;              // what its content needs
    // Written without blanks, because they are searched for in squeezed page text: "Стоимость
    // работ" stands here as "Стоимостьработ". The first entry must be the chart's title, since
    // printed() finds the chart's page by it. Empty for a report without a chart.
    QStringList chartTexts; // texts of its chart, which must share one page
};

// A run of a program; its standard output, or a failure with its error output.
struct Run {
    bool ok = false;
    QByteArray out;
    QString error;
};

// Blocks until the program ends. A program that cannot start, runs out of time, crashes or returns
// a nonzero code leaves ok false and the reason in error.
Run run(const QString& program, const QStringList& args, const QProcessEnvironment& env = {}, int seconds = 60)
{
    QProcess p;
    // With no environment given the program inherits that of the test, including its PATH and font
    // settings.
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForStarted(-1)) {
        r.error = program + QStringLiteral(": ") + p.errorString();
        return r;
    }
    // A program that reads its standard input meets the end of it at once instead of waiting until
    // the time runs out.
    p.closeWriteChannel();
    if (!p.waitForFinished(seconds * 1000)) {
        p.kill();
        // Waits for the killed process to be gone, so that the QProcess is not destroyed while it
        // still runs.
        p.waitForFinished();
        r.error = program + QStringLiteral(" did not finish in time");
        return r;
    }
    r.out = p.readAllStandardOutput();
    // The exit code means nothing after a crash, so the exit status is checked along with it.
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!r.ok)
        r.error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Text without any blanks (tabs and no-break spaces too): the PDF's layout spaces words as
// it likes.
QString squeezed(const QString& text)
{
    // "Страница 1 из 2" becomes "Страница1из2". Both sides of a comparison have to go through
    // this, or the blanks left in one of them make it fail.
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        if (!ch.isSpace())
            out += ch;
    return out;
}

// A word of a page and where it stands, in points.
struct Word {
    // As pdftotext splits the line: without blanks, punctuation attached.
    QString text;
    double xMin, xMax;
    double yMin = 0, yMax = 0;
};
struct Page {
    double width = 0;
    double height = 0;
    QList<Word> words;
    // The words in the order pdftotext gives them, each followed by a blank. A cell's text is
    // found here only when its words follow one another in that order.
    QString text;
};

// Has pdftotext write the page sizes and word boxes as XML to its standard output and reads them
// from there. The error is set only on failure, so callers pass an empty string and check it
// before they use the pages; after an XML error the pages read so far are still returned.
QList<Page> readPages(const QString& pdf, QString& error)
{
    const Run r = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    if (!r.ok) {
        error = r.error;
        return {};
    }
    QList<Page> pages;
    QXmlStreamReader xml(r.out);
    while (!xml.atEnd()) {
        // Only opening tags matter. The flow, block and line elements between a page and its words
        // match neither name below and are passed over, while the words inside them are still
        // reached.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.append(
                {xml.attributes().value("width").toDouble(), xml.attributes().value("height").toDouble(), {}, {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const double xMin = xml.attributes().value("xMin").toDouble();
            const double xMax = xml.attributes().value("xMax").toDouble();
            const double yMin = xml.attributes().value("yMin").toDouble();
            const double yMax = xml.attributes().value("yMax").toDouble();
            // Moves the reader on to the closing tag, so the attributes have to be read before
            // this.
            const QString text = xml.readElementText();
            pages.last().words.append({text, xMin, xMax, yMin, yMax});
            pages.last().text += text + QLatin1Char(' ');
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    return pages;
}

} // namespace

class TestPdfPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fontSets();
    void printed_data();
    void printed();
    void longAnswersReadable_data();
    void longAnswersReadable();

private:
    void writeSelection(const QString& picture, const QString& name, bool steam, bool regulator,
                        bool superheated = false);
    void writeFeasibility(int mode, const QString& name, const QString& heatingWorksCost = QString());
    void keep(const QString& from, const QString& name);
    QString convert(const QString& fontSet, const QStringList& workbooks = {}, const QString& folder = {});
    QStringList writeQuestionnaires(const std::function<QString(const QString&, int)>& answer,
                                    const QStringList& freeText, const QString& suffix);
    void writeLongAnswerQuestionnaires();

    QTemporaryDir m_dir;
    QList<Report> m_reports;
    QStringList m_workbooks;
    QStringList m_longAnswerWorkbooks; // made and printed by the first longAnswersReadable
    // The program with its messages recorded and its workbooks captured, the clock standing
    // at the fixture's moment.
    std::unique_ptr<testsupport::ProgramFixture> m_fixture;
    app::Program* m_program = nullptr;
    testsupport::MessageRecorder* m_messages = nullptr;
    testsupport::SpreadsheetCapture* m_capture = nullptr;
};

void TestPdfPrint::keep(const QString& from, const QString& name)
{
    // Unset or empty means nothing is kept. The results of the copying below are not checked, so a
    // folder that cannot be written fails no test.
    const QString folder = qEnvironmentVariable("PODBOR_KEEP_REPORTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // QFile::copy does not overwrite, so a copy from an earlier run would otherwise stay in place
    // of the new one.
    QFile::remove(QDir(folder).filePath(name));
    QFile::copy(from, QDir(folder).filePath(name));
}

void TestPdfPrint::writeSelection(const QString& picture, const QString& name, bool steam, bool regulator,
                                  bool superheated)
{
    auto* window = m_program->windows->selection();
    QTest::mouseClick(m_program->MainForm->findChild<QLabel*>(picture), Qt::LeftButton);
    QVERIFY(window->isVisible());
    const std::pair<const char*, const char*> edits[] = {{"Edit1", "6"},  {"Edit2", "3"},   {"Edit3", "150"},
                                                         {"Edit4", "70"}, {"Edit5", "0,5"}, {"Edit6", "1,5"}};
    for (const auto& [edit, text] : edits)
        window->findChild<QLineEdit*>(edit)->setText(QString::fromUtf8(text));
    const std::pair<const char*, int> lists[] = {
        {"ComboBox1", 1}, {"ComboBox2", 3}, {"ComboBox3", 3}, {"ComboBox4", 2}};
    for (const auto& [list, index] : lists)
        window->findChild<QComboBox*>(list)->setCurrentIndex(index);
    if (regulator) {
        window->findChild<QComboBox*>("ComboBox5")->setCurrentIndex(1);
        window->findChild<QComboBox*>("ComboBox6")->setCurrentIndex(1);
    }
    if (steam) {
        auto* medium = window->findChild<QComboBox*>("ComboBox7");
        medium->setCurrentIndex(1);
        Q_EMIT medium->activated(1);
        window->findChild<QLineEdit*>("Edit5")->setText(QStringLiteral("500"));
        window->findChild<QLineEdit*>("Edit2")->setText(QStringLiteral("2"));
    }
    if (superheated) {
        auto* state = window->findChild<QComboBox*>("ComboBoxSteamState");
        state->setCurrentIndex(2);
        Q_EMIT state->activated(2);
        window->findChild<QLineEdit*>("EditSteamTemperature")->setText(QStringLiteral("190"));
    }
    QTest::mouseClick(window->findChild<QPushButton*>("Button2"), Qt::LeftButton);
    QVERIFY2(m_messages->texts.isEmpty(), qPrintable(m_messages->last()));
    const QString path = m_dir.filePath(name + QStringLiteral(".xlsx"));
    QVERIFY(QFile::rename(m_capture->opened.takeLast(), path));
    m_workbooks << path;
    window->close();
}

// The mode is the index chosen in ComboBox3. An empty heatingWorksCost leaves Edit13 as the window
// shows it.
void TestPdfPrint::writeFeasibility(int mode, const QString& name, const QString& heatingWorksCost)
{
    TTexOb* teo = m_program->windows->feasibility();
    m_program->MainForm->findChild<QAction*>(QStringLiteral("N44"))->trigger();
    if (!heatingWorksCost.isEmpty())
        teo->findChild<QLineEdit*>("Edit13")->setText(heatingWorksCost);
    auto* system = teo->findChild<QComboBox*>("ComboBox3");
    system->setCurrentIndex(mode);
    Q_EMIT system->activated(mode);
    teo->findChild<QComboBox*>("ComboBox4")->setCurrentIndex(2);
    teo->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(2);
    // Button2 comes before Button1, and the workbook is looked for only after both were pressed.
    QTest::mouseClick(teo->findChild<QPushButton*>("Button2"), Qt::LeftButton);
    QTest::mouseClick(teo->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    QVERIFY2(m_messages->texts.isEmpty(), qPrintable(m_messages->last()));
    const QString path = m_dir.filePath(name + QStringLiteral(".xlsx"));
    QVERIFY(QFile::rename(m_capture->opened.takeLast(), path));
    m_workbooks << path;
    teo->close();
}

// Converts every workbook (or the given ones) in one LibreOffice run; the folder of the PDFs.
QString TestPdfPrint::convert(const QString& fontSet, const QStringList& workbooks, const QString& folder)
{
    // The PDFs go to a folder named after the font set unless another is given. printed() and
    // longAnswersReadable() build the same paths again, so a change here has to be made there too.
    const QString out = m_dir.filePath(folder.isEmpty() ? fontSet : folder);
    QDir().mkpath(out);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only this name hides Carlito; with any other the system's own font configuration applies.
    if (fontSet == QLatin1String("default-fonts"))
        env.insert(QStringLiteral("FONTCONFIG_FILE"), m_dir.filePath(QStringLiteral("no-carlito.conf")));
    // LibreOffice wants the profile as a file URL. With a profile of its own the run does not pass
    // its work to a LibreOffice the user has open, and the two font sets share no settings.
    const QString profile = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile-") + fontSet)).toString();
    QStringList args{QStringLiteral("-env:UserInstallation=") + profile,
                     QStringLiteral("--headless"),
                     QStringLiteral("--norestore"),
                     QStringLiteral("--convert-to"),
                     QStringLiteral("pdf"),
                     QStringLiteral("--outdir"),
                     out};
    args << (workbooks.isEmpty() ? m_workbooks : workbooks);
    // Five minutes for the whole batch, as one run converts every workbook in it.
    const Run r = run(QStringLiteral("soffice"), args, env, 300);
    // QVERIFY cannot be used in a function that returns a value. A failed run is only reported
    // here, and fails the tests later when they find no PDF.
    if (!r.ok)
        qWarning("%s", qPrintable(r.error));
    return out;
}

void TestPdfPrint::initTestCase()
{
    // The setup script installs all of these: a missing one is a failure, never a skip.
    for (const char* tool : {"soffice", "pdftotext", "pdfinfo", "fc-match"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);

    QFile conf(m_dir.filePath(QStringLiteral("no-carlito.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
               "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
               "  <selectfont><rejectfont><pattern><patelt name=\"family\"><string>Carlito</string></patelt>"
               "</pattern></rejectfont></selectfont>\n</fontconfig>\n");
    conf.close();

    m_fixture = std::make_unique<testsupport::ProgramFixture>(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
    m_program = m_fixture->program.get();
    m_messages = &m_fixture->messages;
    m_capture = &m_fixture->workbooks;

    writeSelection(QStringLiteral("Image5"), QStringLiteral("selection-hydroelevator"), false, false);
    writeSelection(QStringLiteral("Image1"), QStringLiteral("selection-valve-water"), false, false);
    writeSelection(QStringLiteral("Image1"), QStringLiteral("selection-valve-steam"), true, false);
    // superheated steam: its lines of IAPWS-IF97, noise and the model of fewer warnings
    writeSelection(QStringLiteral("Image1"), QStringLiteral("selection-valve-superheated"), true, false, true);
    writeSelection(QStringLiteral("Image4"), QStringLiteral("selection-mixing-valve"), false, false);
    writeSelection(QStringLiteral("Image10"), QStringLiteral("selection-regulator"), false, true);
    // (the water valve's water of 150 C flashes: its choked flow sized, its lift and velocities)
    for (const QString& name : {QStringLiteral("selection-hydroelevator"), QStringLiteral("selection-valve-water"),
                                QStringLiteral("selection-valve-steam"), QStringLiteral("selection-valve-superheated"),
                                QStringLiteral("selection-mixing-valve"), QStringLiteral("selection-regulator")})
        m_reports.append({name, 1, {}});

    // The chart and its data table on one page.
    const QStringList chart{QStringLiteral("Окупаемостьработ."), QStringLiteral("Годы"),
                            QStringLiteral("Экономиянарастающимитогом"), QStringLiteral("Стоимостьработ"),
                            QStringLiteral("Данныеграфикаокупаемости,тыс.руб.")};
    writeFeasibility(1, QStringLiteral("feasibility-heating"));
    writeFeasibility(2, QStringLiteral("feasibility-hot-water"));
    writeFeasibility(3, QStringLiteral("feasibility-both"));
    // 50 years to pay back: 30 years charted, the table 31 rows long.
    writeFeasibility(1, QStringLiteral("feasibility-heating-30-years"), QStringLiteral("20000"));
    m_reports.append({QStringLiteral("feasibility-heating"), 2, chart});
    m_reports.append({QStringLiteral("feasibility-hot-water"), 2, chart});
    // The report runs onto page 2; the chart with its table (to the horizon, or 30 years) on a
    // page of its own.
    m_reports.append({QStringLiteral("feasibility-both"), 3, chart});
    m_reports.append({QStringLiteral("feasibility-heating-30-years"), 3, chart});

    // The questionnaires with every field answered and some free text.
    QStringList freeText;
    for (int i = 1; i <= 5; ++i)
        freeText << QStringLiteral("Дополнительные сведения заказчика, строка %1").arg(i);
    const QStringList questionnaires = writeQuestionnaires(
        [](const QString& control, int i) {
            return (control == QLatin1String("Edit") ? QStringLiteral("Значение поля %1")
                                                     : QStringLiteral("Пункт списка %1"))
                .arg(i);
        },
        freeText, QString());
    for (const QString& path : questionnaires) {
        QVERIFY2(QFileInfo::exists(path), qPrintable(path)); // written
        m_workbooks << path;
        m_reports.append({QFileInfo(path).completeBaseName(), 1, {}});
    }
    core::setClockForTesting({});

    for (const QString& path : std::as_const(m_workbooks))
        keep(path, QFileInfo(path).fileName());
    for (const QString& fontSet : {QStringLiteral("default-fonts"), QStringLiteral("carlito")}) {
        const QString out = convert(fontSet);
        for (const Report& r : std::as_const(m_reports))
            keep(QDir(out).filePath(r.name + QStringLiteral(".pdf")),
                 fontSet + QLatin1Char('-') + r.name + QStringLiteral(".pdf"));
    }
}

// The two runs really differ in their fonts: Calibri is Carlito in one and not in the other.
void TestPdfPrint::fontSets()
{
    // Starts from the full system environment, since one holding this variable alone would leave
    // the program without PATH and the rest.
    QProcessEnvironment hidden = QProcessEnvironment::systemEnvironment();
    hidden.insert(QStringLiteral("FONTCONFIG_FILE"), m_dir.filePath(QStringLiteral("no-carlito.conf")));
    const Run without = run(QStringLiteral("fc-match"), {QStringLiteral("Calibri")}, hidden);
    const Run with = run(QStringLiteral("fc-match"), {QStringLiteral("Calibri")});
    QVERIFY2(without.ok && with.ok, qPrintable(without.error + with.error));
    // Without this difference the two halves of printed() would test the same fonts twice and
    // prove nothing about a desktop without Carlito.
    QVERIFY2(!without.out.contains("Carlito"), without.out.constData());
    QVERIFY2(with.out.contains("Carlito"), with.out.constData());
    // The workbooks name Arial, which both have as Liberation Sans.
    QVERIFY(run(QStringLiteral("fc-match"), {QStringLiteral("Arial")}, hidden).out.contains("Liberation Sans"));
}

void TestPdfPrint::printed_data()
{
    QTest::addColumn<QString>("fontSet");
    // An index into m_reports, which must not change once the rows are made.
    QTest::addColumn<int>("report");
    for (const char* fontSet : {"default-fonts", "carlito"})
        for (int i = 0; i < m_reports.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(fontSet, m_reports.at(i).name)))
                << QString::fromLatin1(fontSet) << i;
}

void TestPdfPrint::printed()
{
    QFETCH(QString, fontSet);
    QFETCH(int, report);
    const Report& r = m_reports.at(report);
    const QString pdf = m_dir.filePath(fontSet + QLatin1Char('/') + r.name + QStringLiteral(".pdf"));
    QVERIFY2(QFileInfo::exists(pdf), qPrintable(pdf));
    QString error;
    const QList<Page> pages = readPages(pdf, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Comes before the footer check, which takes the total from the pages actually found.
    QCOMPARE(pages.size(), r.pages);

    // Page number and count in every footer, and something above it on every page.
    const double margin = 0.7 * 72;
    for (int i = 0; i < pages.size(); ++i) {
        // The second page of three must carry "Страница2из3".
        const QString footer = squeezed(QStringLiteral("Страница %1 из %2").arg(i + 1).arg(pages.size()));
        const QString text = squeezed(pages.at(i).text);
        QVERIFY2(text.contains(footer), qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(text.left(200))));
        // The footer alone does not count as content: "Страница1из2" has 12 characters, so such a
        // page needs more than 32.
        QVERIFY2(text.size() > footer.size() + 20, qPrintable(QStringLiteral("page %1 is empty").arg(i + 1)));
        for (const Word& w : pages.at(i).words)
            QVERIFY2(w.xMin >= margin - 2 && w.xMax <= pages.at(i).width - margin + 2,
                     qPrintable(QStringLiteral("page %1: «%2» at %3..%4 of %5")
                                    .arg(i + 1)
                                    .arg(w.text)
                                    .arg(w.xMin)
                                    .arg(w.xMax)
                                    .arg(pages.at(i).width)));
    }

    // Every text of the sheet whole on exactly one page.
    const QJsonObject sheet = testsupport::firstSheet(
        testsupport::readWorkbook(m_dir.filePath(r.name + QStringLiteral(".xlsx"))));
    const QJsonObject cells = sheet.value("cells").toObject();
    QVERIFY(!cells.isEmpty());
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QJsonObject cell = it.value().toObject();
        // Only text cells are searched for; how a number looks in print depends on its format.
        if (cell.value("type").toString() != QLatin1String("s"))
            continue;
        const QString text = squeezed(cell.value("text").toString());
        // An empty text is contained in any page and would prove nothing.
        if (text.isEmpty())
            continue;
        // Counts pages, not occurrences. A text torn apart by a page break is whole on neither
        // page and leaves this at 0.
        int found = 0;
        for (const Page& p : pages)
            found += squeezed(p.text).contains(text) ? 1 : 0;
        QVERIFY2(found >= 1, qPrintable(QStringLiteral("%1 «%2» not whole on a page").arg(it.key(), text)));
    }

    // The chart whole on one page.
    if (!r.chartTexts.isEmpty()) {
        const auto onPage = std::find_if(
            pages.begin(), pages.end(), [&](const Page& p) { return squeezed(p.text).contains(r.chartTexts.first()); });
        QVERIFY2(onPage != pages.end(), "no chart title");
        // All are looked for on the page of the title, so a legend or data table pushed to the
        // next page fails.
        for (const QString& t : r.chartTexts)
            QVERIFY2(squeezed(onPage->text).contains(t), qPrintable(t));
    }
}

// The three questionnaires with every edit and list answered (answer("Edit", 38) and
// answer("ComboBox", 17) give their texts), every list chosen, every check box on, and the
// free-text lines; written as questionnaire-<kind><suffix>.xlsx. Their paths.
QStringList TestPdfPrint::writeQuestionnaires(const std::function<QString(const QString&, int)>& answer,
                                              const QStringList& freeText, const QString& suffix)
{
    app::ControlValues controls;
    // The answers are keyed by control name. A control numbered beyond these limits (80 edits, 40
    // lists, 30 check boxes) would stay unanswered without any notice, so they have to grow with
    // the questionnaires.
    for (int i = 1; i <= 80; ++i)
        controls.texts.insert(QStringLiteral("Edit%1").arg(i), answer(QStringLiteral("Edit"), i));
    for (int i = 1; i <= 40; ++i) {
        controls.texts.insert(QStringLiteral("ComboBox%1").arg(i), answer(QStringLiteral("ComboBox"), i));
        controls.chosen.insert(QStringLiteral("ComboBox%1").arg(i), 1);
    }
    for (int i = 1; i <= 30; ++i)
        controls.checked.insert(QStringLiteral("CheckBox%1").arg(i), true);
    // The argument only chooses the type of questionnaire: its value is replaced at once by the
    // answers built from the controls.
    const auto answered = [&](auto answers) {
        answers = app::answersFrom<decltype(answers)>(controls);
        answers.freeText = freeText;
        answers.filledAt = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
        return core::buildQuestionnaireSheet(answers);
    };
    const std::pair<core::ReportSheet, const char*> questionnaires[] = {
        {answered(core::IndividualHeatPointAnswers{}), "questionnaire-itp"},
        {answered(core::BlockHeatPointAnswers{}), "questionnaire-btp"},
        {answered(core::PlateHeatExchangerAnswers{}), "questionnaire-plate"}};
    QStringList paths;
    for (const auto& [sheet, name] : questionnaires) {
        const QString path = m_dir.filePath(QString::fromLatin1(name) + suffix + QStringLiteral(".xlsx"));
        const core::Result<> written = spreadsheet::writeXlsx(sheet, path); // none on failure
        // This function returns a value and cannot use QVERIFY, so it only warns. The path is
        // listed all the same, and the callers fail on the file that is not there.
        if (!written)
            qWarning("%s: %s", qPrintable(path), qPrintable(written.reason()));
        paths << path;
    }
    return paths;
}

// The questionnaires with every answer 200 characters long (edits, lists and free-text
// lines alike), printed with both font sets.
void TestPdfPrint::writeLongAnswerQuestionnaires()
{
    // Starts with the control's name, which makes the answers differ, and is cut to exactly 200
    // characters. "Edit7:" has 6 and each repeat adds 24: after eight there are 198, the ninth
    // gives 222, and the cut may fall inside a word.
    const auto longAnswer = [](const QString& control) {
        QString text = control + QStringLiteral(":");
        while (text.size() < 200)
            text += QStringLiteral(" длинный ответ заказчика");
        return text.left(200);
    };
    QStringList freeText;
    for (int i = 1; i <= 3; ++i)
        freeText << longAnswer(QStringLiteral("Строка%1").arg(i));
    // The list is filled even when a file could not be written, so later rows find it non-empty
    // and do not start the work again.
    m_longAnswerWorkbooks = writeQuestionnaires(
        [&longAnswer](const QString& control, int i) { return longAnswer(control + QString::number(i)); }, freeText,
        QStringLiteral("-long"));
    for (const QString& path : std::as_const(m_longAnswerWorkbooks)) {
        QVERIFY2(QFileInfo::exists(path), qPrintable(path)); // written
        keep(path, QFileInfo(path).fileName());
    }
    for (const QString& fontSet : {QStringLiteral("default-fonts"), QStringLiteral("carlito")}) {
        // A folder of its own, such as carlito-long, which longAnswersReadable() reads from.
        const QString out = convert(fontSet, m_longAnswerWorkbooks, fontSet + QStringLiteral("-long"));
        for (const QString& path : std::as_const(m_longAnswerWorkbooks)) {
            const QString pdf = QFileInfo(path).completeBaseName() + QStringLiteral(".pdf");
            keep(QDir(out).filePath(pdf), fontSet + QLatin1Char('-') + pdf);
        }
    }
}

void TestPdfPrint::longAnswersReadable_data()
{
    QTest::addColumn<QString>("fontSet");
    QTest::addColumn<QString>("name");
    for (const char* fontSet : {"default-fonts", "carlito"})
        for (const char* name : {"questionnaire-itp-long", "questionnaire-btp-long", "questionnaire-plate-long"})
            QTest::addRow("%s %s", fontSet, name) << QString::fromLatin1(fontSet) << QString::fromLatin1(name);
}

// Long answers wrap in their cells and their rows grow: every word of the printout at least
// 8 points high, every word of every cell printed, inside the margins, and no word over
// another (a text cut by its cell would run on under its neighbours).
void TestPdfPrint::longAnswersReadable()
{
    QFETCH(QString, fontSet);
    QFETCH(QString, name);
    // Made on first need, so a run of the other test functions alone is spared two more
    // LibreOffice conversions.
    if (m_longAnswerWorkbooks.isEmpty())
        writeLongAnswerQuestionnaires();
    const QString pdf = m_dir.filePath(fontSet + QStringLiteral("-long/") + name + QStringLiteral(".pdf"));
    QVERIFY2(QFileInfo::exists(pdf), qPrintable(pdf));
    QString error;
    const QList<Page> pages = readPages(pdf, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!pages.isEmpty());

    // Counted over all pages together, because a long cell may continue on the next page.
    QHash<QString, int> printedWords;
    const double margin = 0.7 * 72;
    for (int i = 0; i < pages.size(); ++i) {
        const Page& page = pages.at(i);
        const QString footer = squeezed(QStringLiteral("Страница %1 из %2").arg(i + 1).arg(pages.size()));
        QVERIFY2(squeezed(page.text).contains(footer), qPrintable(QStringLiteral("page %1").arg(i + 1)));
        for (int a = 0; a < page.words.size(); ++a) {
            const Word& w = page.words.at(a);
            ++printedWords[w.text];
            QVERIFY2(
                w.yMax - w.yMin >= 8,
                qPrintable(QStringLiteral("page %1: «%2» %3 pt high").arg(i + 1).arg(w.text).arg(w.yMax - w.yMin)));
            QVERIFY2(w.xMin >= margin - 2 && w.xMax <= page.width - margin + 2,
                     qPrintable(QStringLiteral("page %1: «%2» outside the margins").arg(i + 1).arg(w.text)));
            // Starts after a, so each pair is compared once and no word with itself.
            for (int b = a + 1; b < page.words.size(); ++b) {
                const Word& v = page.words.at(b);
                // Boxes of the lines of one text touch (a box is a little higher than the line
                // spacing); a text printed over another overlaps far more.
                const double height = std::min(w.yMax - w.yMin, v.yMax - v.yMin);
                // The words must share more than half a point in width and 0.4 of the lower box in
                // height; words standing apart give a negative value. Two boxes 12 points high and
                // 11 apart share 1 point, under the limit of 4.8, and pass; 5 apart they share 7
                // and fail.
                const bool over = std::min(w.xMax, v.xMax) - std::max(w.xMin, v.xMin) > 0.5
                    && std::min(w.yMax, v.yMax) - std::max(w.yMin, v.yMin) > 0.4 * height;
                QVERIFY2(!over, qPrintable(QStringLiteral("page %1: «%2» over «%3»").arg(i + 1).arg(w.text, v.text)));
            }
        }
    }

    // Here cells of every type count. Words are split at plain blanks and must match exactly, so
    // one broken in two by its cell's width would be missed in the printout.
    QHash<QString, int> cellWords;
    const QJsonObject sheet = testsupport::firstSheet(
        testsupport::readWorkbook(m_dir.filePath(name + QStringLiteral(".xlsx"))));
    const QJsonObject cells = sheet.value("cells").toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it)
        for (const QString& word :
             it.value().toObject().value("text").toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            ++cellWords[word];
    QVERIFY(!cellWords.isEmpty());
    // At least as often, not exactly: headings or footers outside the cells may print the same
    // word again. A word that was never printed counts as 0.
    for (auto it = cellWords.begin(); it != cellWords.end(); ++it)
        QVERIFY2(printedWords.value(it.key()) >= it.value(),
                 qPrintable(QStringLiteral("«%1» printed %2 times of %3")
                                .arg(it.key())
                                .arg(printedWords.value(it.key()))
                                .arg(it.value())));
}

// Provides main() with the application object the windows need, and runs the test slots in the
// order they are declared.
QTEST_MAIN(TestPdfPrint)
#include "tst_pdfprint.moc"
