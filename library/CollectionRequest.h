// What the host hands the collection-file exports: the job's arguments and where its
// lines go. Host and library both include this header, so it holds pure virtual
// members only (see ReturnForm.h).
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace torka::library {

class CollectionRequest {
public:
    // The arguments after the job's sub-command ("remessa", "retorno").
    virtual QStringList Arguments() const = 0;
    // One line of the job's output.
    virtual void PrintLine(const QString& line) = 0;
    // A notice about the file (a record passed over).
    virtual void PrintNotice(const QString& notice) = 0;
    // Whole lines in UTF-8, each ending with a line feed, printed as PrintLine prints
    // their texts (a large report goes out without a text a line). False, with nothing
    // printed, from a host that takes its lines as texts only; an empty call asks.
    virtual bool PrintUtf8Lines(QByteArrayView lines) = 0;

protected:
    ~CollectionRequest() = default;
};

} // namespace torka::library
