// A fixture's database made once per test process and handed to every test as a copy of
// its own: a file at the test's path (for tests that open it by name, from other processes
// too) or a private in-memory database. Creating the schemas and seeding the rows costs far
// more than a test's own work; a copy costs a copy of the bytes. No test sees another's writes.
//
//     static test::DatabaseModel& Modelo()
//     {
//         static test::DatabaseModel modelo([](db::EngineSession& dono) { ...rows... });
//         return modelo;
//     }
//     session = Modelo().openInMemory();   // or Modelo().copyTo(path) / openCopy(path)
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace torka::db {
class EngineSession;
}

namespace torka::test {

class DatabaseModel {
public:
    // What the fixture adds, run on the owner's session of a new database made from the
    // files of db/schema (as db::createDatabase makes it), before the model is taken.
    // sharedKey: the model is the same in every process of a run (a seed file's rows, not a
    // fixture's), so a run may keep one copy of it for all its processes under that name.
    using Fill = std::function<void(db::EngineSession& owner)>;
    explicit DatabaseModel(Fill fill = {}, QString sharedKey = {});

    // A new file at path with the model's contents (an existing one is replaced).
    void copyTo(const QString& path);
    // copyTo, then the session of the schema owner (no user name) on that file.
    std::shared_ptr<db::EngineSession> openCopy(const QString& path);
    // A private in-memory database with the model's contents, as ":memory:" opened with
    // parameters; its connection set-up runs on the contents.
    std::shared_ptr<db::EngineSession> openInMemory(const QStringList& parameters = {});

    // The model's bytes: the database file as the engine writes it.
    const QByteArray& image();

private:
    Fill fill_;
    QString sharedKey_;
    QByteArray image_;
};

// The models every fixture may share, each made once per process: the schema files and
// then the seed files given (paths inside the source tree, each run in a transaction of its
// own, in that order); none gives the schema files alone.
DatabaseModel& seedModel(const QStringList& seeds = {});
// The schema files and every seed of db/demo (db::runSeedScripts).
DatabaseModel& demoSeedModel();

} // namespace torka::test
