// The users of the demo database and their passwords: the employees of the demo
// data (TORKA approves and is the superior of MARCOS, who creates items, and of
// LUCIA, who visas; PAULO approves too). Every visa and approval asks for the
// user's password again, so each demo user has one; they are demo passwords,
// printed by torka-demo and in the README, and belong to no other database.
#pragma once

#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleDialect.h"

#include <QString>

#include <array>
#include <vector>

namespace torka::demo {

struct DemoUser {
    const char* name;
    const char* password;
    const char* role;
};

inline constexpr std::array<DemoUser, 4> kDemoUsers{{
    {"TORKA", "torka", "aprova, superior de MARCOS e LUCIA"},
    {"LUCIA", "lucia", "dá o visto"},
    {"MARCOS", "marcos", "cria os títulos"},
    {"PAULO", "paulo", "aprova"},
}};

// Creates the demo users with their passwords and the application role, and gives
// each one every company of the database (the screens list only the companies a
// user may use).
inline void createDemoUsers(db::EngineSession& session)
{
    std::vector<double> empresas;
    {
        db::EngineStatement st(session, "SELECT codigo_empresa FROM torka_fis__empresa");
        while (st.step())
            empresas.push_back(st.real(0));
    }
    for (const DemoUser& user : kDemoUsers) {
        db::oracle::createUser(session, QString::fromLatin1(user.name), QString::fromLatin1(user.password));
        // The application role; TORKA also administers the users' rights.
        db::oracle::grantRole(session, QString::fromLatin1(user.name), QStringLiteral("TORKA_USER"));
        if (QLatin1String(user.name) == QLatin1String("TORKA"))
            db::oracle::grantRole(session, QString::fromLatin1(user.name), QStringLiteral("TORKA_ADMIN"));
        for (double empresa : empresas)
            db::oracle::grantCompany(session, QString::fromLatin1(user.name), empresa);
    }
}

} // namespace torka::demo
