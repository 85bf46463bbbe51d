#include "core/forms/DireitosUsuario.h"

#include "platform/db/Query.h"

namespace torka::forms {

DireitosUsuario LeDireitosUsuario()
{
    db::Query direitos(QStringLiteral("Data_Base"));
    direitos.SQL().SetText(QStringLiteral(
        "SELECT NVL(torka.pkg_torka.get_NO_INSERT,0) NO_INSERT, NVL(torka.pkg_torka.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(torka.pkg_torka.get_NO_DELETE,0) NO_DELETE from DUAL"));
    direitos.Open();
    const auto proibido = [&](const char* coluna) {
        const Variant valor = direitos.FieldByName(QString::fromLatin1(coluna)).Value();
        return !valor.isNull() && valor.AsFloat() == 1;
    };
    DireitosUsuario d;
    d.NO_Insert = proibido("NO_INSERT");
    d.NO_Update = proibido("NO_UPDATE");
    d.NO_Delete = proibido("NO_DELETE");
    return d;
}

} // namespace torka::forms
