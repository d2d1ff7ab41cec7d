#pragma once
// A failed statement or connection. The store does not catch these: they travel to
// the handler that started the work, which shows the text to the operator.

#include <QString>

#include <stdexcept>

class TDatabase_Error : public std::runtime_error
{
public:
    explicit TDatabase_Error(const QString& text) : std::runtime_error(text.toStdString()), Text(text) {}
    QString Text;
};
