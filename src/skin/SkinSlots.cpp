/*
 * Describes each line of a skin file by its index in one fixed table: its key, its kind, the
 * editor group and label it appears under, the label and picker names it is edited with, and its
 * default text. skinSlots hands out the table itself. slotDefaultColor parses the colour lines'
 * defaults once into a table indexed by line. The caption helpers trim a line's label and wrap it
 * in guillemets for the editor's messages or in straight quotes for the command-line tool's.
 */
#include "SkinSlots.h"

namespace vsc {

namespace {

// Short aliases for the three kinds keep each row of the table on one line.
constexpr SlotKind N = SlotKind::Name;
constexpr SlotKind C = SlotKind::Colour;
constexpr SlotKind F = SlotKind::Font;

constexpr const char *Main = "Основная панель";
constexpr const char *Xp = "XP панели";
constexpr const char *Bottom = "Нижняя панель";
constexpr const char *Menu = "Всплывающее меню";
constexpr const char *Progress = "Шкала прогресса";
constexpr const char *Other = "Прочее";
constexpr const char *Fonts = "Шрифты";

// Picker numbers follow line numbers up to line 30; line 31 is edited by picker 45 and
// lines 32 to 44 by pickers 31 to 43 (there is no picker 44).
const std::array<SkinSlot, SkinLineCount> kSlots = {{
    {0, "SkinName", N, "", "", "", "", "NewSkin"},
    {1, "ButtonColorFrom", C, Main, "Кнопка (верх)", "Label1", "JvOfficeColorButton1", "$00F7E2CD"},
    {2, "ButtonColorTo", C, Main, "Кнопка (низ)", "Label2", "JvOfficeColorButton2", "$00F3A080"},
    {3, "ButtonHotColorFrom", C, Main, "Наведенная кнопка (верх)", "Label3", "JvOfficeColorButton3", "$00DBFBFF"},
    {4, "ButtonHotColorTo", C, Main, "Наведенная кнопка (низ)", "Label4", "JvOfficeColorButton4", "$005FC8FB"},
    {5, "ButtonSelectedColorFrom", C, Main, "Выделенная кнопка (верх)", "Label5", "JvOfficeColorButton5", "$00BBE2EA"},
    {6, "ButtonSelectedColorTo", C, Main, "Выделенная кнопка (низ)", "Label6", "JvOfficeColorButton6", "$00389FDD"},
    {7, "ButtonSeparatorColor", C, Main, "Разделитель кнопок", "Label7", "JvOfficeColorButton7", "$002D9600"},
    {8, "DividerColorFrom", C, Main, "Разделитель (начало)", "Label8", "JvOfficeColorButton8", "$00FFDBBC"},
    {9, "DividerColorTo", C, Main, "Разделитель (конец)", "Label9", "JvOfficeColorButton9", "$00F2C0A4"},
    {10, "FrameColor", C, Main, "Рамка", "Label10", "JvOfficeColorButton10", "$006F2F0C"},
    {11, "HeaderColorFrom", C, Main, "Заголовок (начало)", "Label11", "JvOfficeColorButton11", "$00D0835C"},
    {12, "HeaderColorTo", C, Main, "Заголовок (конец)", "Label12", "JvOfficeColorButton12", "$00903B09"},
    {13, "SplitterColorFrom", C, Main, "Расщепитель (начало)", "Label13", "JvOfficeColorButton13", "$00B78676"},
    {14, "SplitterColorTo", C, Main, "Расщепитель (конец)", "Label14", "JvOfficeColorButton14", "$00A03D09"},
    {15, "ToolPanelColorFrom", C, Main, "Цвет панели и осн. цвет (начало) ", "Label15", "JvOfficeColorButton15", "$00F7E2CD"},
    {16, "ToolPanelColorTo", C, Main, "Цвет панели и осн. цвет (конец)", "Label16", "JvOfficeColorButton16", "$00FF8000"},
    {17, "ToolPanelHeaderColorFrom", C, Main, "Цвет заголовка панели (начало)", "Label17", "JvOfficeColorButton17", "$00F7E2CD"},
    {18, "ToolPanelHeaderColorTo", C, Main, "Цвет заголовка панели (конец)", "Label18", "JvOfficeColorButton18", "$00F3A080"},
    {19, "BarBodyBorderColor", C, Xp, "Цвет границ панели", "Label19", "JvOfficeColorButton19", "$00F7DFD6"},
    {20, "BarBodyColor", C, Xp, "Основной цвет", "Label20", "JvOfficeColorButton20", "$00F7DFD6"},
    {21, "BarBorderColor", C, Xp, "Цвет границ заголовка", "Label21", "JvOfficeColorButton21", "$00FCFCFC"},
    {22, "BarCheckedColor", C, Xp, "Отмеченный объект", "Label22", "JvOfficeColorButton22", "$00D9C1BB"},
    {23, "BarCheckedFrameColor", C, Xp, "Цвет фона отметки", "Label23", "JvOfficeColorButton23", "$00C47235"},
    {24, "BarFocusedColor", C, Xp, "Фон активной рамки", "Label24", "JvOfficeColorButton24", "$00D8ACB0"},
    {25, "BarFocusedFrameColor", C, Xp, "Граница активной рамки", "Label25", "JvOfficeColorButton25", "$00494949"},
    {26, "BarGradientFrom", C, Xp, "Градиент (начало)", "Label28", "JvOfficeColorButton26", "$00FCFCFC"},
    {27, "BarGradientTo", C, Xp, "Градиент (конец)", "Label29", "JvOfficeColorButton27", "$00F8EDC5"},
    {28, "BarSeparatorColor", C, Xp, "Разделитель", "Label26", "JvOfficeColorButton28", "$00F7D7C6"},
    {29, "BottomHeaderColorFrom", C, Bottom, "Цвет сверху", "Label27", "JvOfficeColorButton29", "$00D0835C"},
    {30, "BottomHeaderColorTo", C, Bottom, "Цвет снизу", "Label30", "JvOfficeColorButton30", "$00903B09"},
    {31, "ToolPanelFontColor", C, Main, "Цвет шрифта", "Label46", "JvOfficeColorButton45", "$00040404"},
    {32, "BarItemFontColor", C, Xp, "Цвет элемента", "Label32", "JvOfficeColorButton31", "$00E75100"},
    {33, "BarHotTrackColor", C, Xp, "Цвет элем. при наведении", "Label33", "JvOfficeColorButton32", "$00FF7C35"},
    {34, "MenuCheckedImageBackColor", C, Menu, "Фон отметки", "Label34", "JvOfficeColorButton33", "$00FFB062"},
    {35, "MenuCheckedImageBackColorSelected", C, Menu, "Наведенная отметка", "Label35", "JvOfficeColorButton34", "$00FF9122"},
    {36, "MenuImageBackgroundColor", C, Menu, "Фон картинки (левая полоса)", "Label36", "JvOfficeColorButton35", "$00FF3E3E"},
    {37, "MenuSelectionFrameBrushColor", C, Menu, "Наведенная рамка", "Label37", "JvOfficeColorButton36", "$00F9A800"},
    {38, "MenuSelectionFramePenColor", C, Menu, "Границы выделенной рамки", "Label38", "JvOfficeColorButton37", "$00FF860D"},
    {39, "MenuSeparatorColor", C, Menu, "Разделитель", "Label39", "JvOfficeColorButton38", "$00060606"},
    {40, "MenuShadowColor", C, Menu, "Тени", "Label40", "JvOfficeColorButton39", "$00FEDF81"},
    {41, "BarHeaderFontColor", C, Xp, "Цвет заголовка панели", "Label41", "JvOfficeColorButton40", "$00E75100"},
    {42, "ProgressBarColorFrom", C, Progress, "Середина:", "Label42", "JvOfficeColorButton41", "$0031D329"},
    {43, "ProgressBarColorTo", C, Progress, "Края:", "Label43", "JvOfficeColorButton42", "$00ADEFAD"},
    {44, "MiniPanelBoundColor", C, Other, "Цвет рамки окна (мини-панель)", "Label44", "JvOfficeColorButton43", "$008C8C8C"},
    {45, "MainFont", F, Fonts, "Основной:", "Label45", "JvFontComboBox1", "Tahoma"},
    {46, "MainFont", F, Fonts, "Основной:", "Label45", "JvFontComboBox1", "Tahoma"},
    {47, "MainFont", F, Fonts, "Основной:", "Label45", "JvFontComboBox1", "Tahoma"},
    {48, "MainFont", F, Fonts, "Основной:", "Label45", "JvFontComboBox1", "Tahoma"},
    {49, "MainFont", F, Fonts, "Основной:", "Label45", "JvFontComboBox1", "Tahoma"},
    {50, "QuickAccessCaptionFont", F, Fonts, "Надписи панели быстрого доступа:", "Label50", "JvFontComboBox2", "Tahoma"},
    {51, "QuickAccessPanelFont", F, Fonts, "Панель быстрого доступа:", "Label51", "JvFontComboBox3", "Tahoma"},
    {52, "BarFont", F, Fonts, "XP панели:", "Label52", "JvFontComboBox4", "Tahoma"},
    {53, "OtherFont", F, Fonts, "Прочее:", "Label53", "JvFontComboBox5", "Tahoma"},
    {54, "ToolBarFont", F, Fonts, "Панель инструментов:", "Label54", "JvFontComboBox6", "Tahoma"},
    {55, "StatusBarFont", F, Fonts, "Строка состояния:", "Label47", "JvFontComboBox7", "Tahoma"},
    {56, "TitleFont", F, Fonts, "Заголовки:", "Label48", "JvFontComboBox8", "Tahoma"},
    {57, "CaptionFont", F, Fonts, "Основные надписи:", "Label49", "JvFontComboBox9", "Tahoma"},
    {58, "BarHeaderFont", F, Fonts, "Заголовки XP панелей:", "Label31", "JvFontComboBox10", "Tahoma"},
}};

} // namespace

// The one table every lookup in this file reads.
const std::array<SkinSlot, SkinLineCount> &skinSlots()
{
    return kSlots;
}

ColorValue slotDefaultColor(int line)
{
    static const std::array<ColorValue, SkinLineCount> colours = [] {
        std::array<ColorValue, SkinLineCount> c{};
        for (const SkinSlot &slot : kSlots) {
            if (slot.kind == SlotKind::Colour)
                c[size_t(slot.line)] = parseColor(QString::fromUtf8(slot.defaultText));
        }
        return c;
    }();
    return colours[size_t(line)];
}

QString slotCaption(int line)
{
    return QString::fromUtf8(skinSlot(line).label).trimmed();
}

QString quotedCaption(int line)
{
    return QStringLiteral("«%1»").arg(slotCaption(line));
}

QString toolQuotedCaption(int line)
{
    return QStringLiteral("\"%1\"").arg(slotCaption(line));
}

} // namespace vsc
