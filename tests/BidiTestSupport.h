#pragma once
// How a text with right-to-left names reads on a left-to-right line: the order its parts show
// in, from the left, as the Unicode bidirectional algorithm lays them out.

#include "platform/CString.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <string>

// The day and month names of a locale that writes them right to left, as the program reads
// them: Sunday first, January first.
struct LocaleNames {
    std::array<CString, 7> days;
    std::array<CString, 12> months;
};

inline LocaleNames NamesOf(const QLocale& locale) {
    LocaleNames names;
    for (int day = 0; day < 7; ++day) {
        names.days[size_t(day)] =
            CString(locale.dayName(day == 0 ? 7 : day, QLocale::ShortFormat).toStdWString());
    }
    for (int month = 0; month < 12; ++month) {
        names.months[size_t(month)] =
            CString(locale.standaloneMonthName(month + 1, QLocale::LongFormat).toStdWString());
    }
    return names;
}

// True when the parts, found one after another in the text, show from left to right in that
// order and apart, on a line laid out left to right; otherwise a message of where they show.
inline ::testing::AssertionResult ReadsInOrder(const QString& text, const QStringList& parts) {
    QTextLayout layout(text);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    std::string where;
    qsizetype from = 0;
    qreal previousRight = -1;
    bool inOrder = true;
    for (const QString& part : parts) {
        const qsizetype at = text.indexOf(part, from);
        if (at < 0) {
            return ::testing::AssertionFailure()
                   << "no \"" << part.toStdString() << "\" in \"" << text.toStdString() << "\"";
        }
        from = at + part.size();
        // The part's extent on the line: its letters' edges, in whichever direction they run.
        qreal left = line.cursorToX(int(at));
        qreal right = left;
        for (qsizetype i = at; i <= at + part.size(); ++i) {
            left = std::min(left, line.cursorToX(int(i)));
            right = std::max(right, line.cursorToX(int(i)));
        }
        inOrder = inOrder && left >= previousRight - 0.5;
        previousRight = right;
        where += part.toStdString() + " " + std::to_string(int(left)) + ".." +
                 std::to_string(int(right)) + "; ";
    }
    if (inOrder) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "out of order: " << where;
}
