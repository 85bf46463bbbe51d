#include "edoc/kit/cte/TX2CTeKit.h"

#include "core/U_TORKA.h"
#include "edoc/kit/cte/ConsultasTX2CTe.h"
#include "edoc/server/cte/GruposTX2CTe.h"
#include "edoc/server/TX2.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc::kit {

namespace {

// A query of the CT-e, open on its first row.
void Abre(db::Query& q, const char* sql, double id_cte)
{
    q.SQL().SetText(QString::fromUtf8(sql));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
    q.Open();
}

// dhEmi_13 with its time zone (3.00 and 4.00) and dhCont_602 as date "T" time and zone.
void completarDatas(TCTe& cte)
{
    db::Query d;
    Abre(d, sql::kDatasCTe, cte.id_cte);
    if (d.Eof())
        return;
    const QString fuso = d.Fields(4).AsInteger() == 1 ? d.Fields(3).AsString() : QString();
    for (QString& linha : cte.CTe) {
        if (linha.startsWith(QLatin1String("dhEmi_13="), Qt::CaseInsensitive))
            linha = linha.left(9) + d.Fields(0).AsString().trimmed() + fuso;
        else if (linha.startsWith(QLatin1String("dhCont_602="), Qt::CaseInsensitive))
            linha = linha.left(11) + d.Fields(1).AsString() + QLatin1Char('T') + d.Fields(2).AsString() + fuso;
    }
}

} // namespace

void gerarTX2CTe(TCTe& cte, const CsrtCTe& csrt)
{
    cte.CTe = QStringList();
    const QString codigo = csrt ? csrt(cte.id_cte) : QString();
    const QString hash = codigo.isEmpty() || cte.chave_acesso.trimmed().isEmpty() ? QString()
                                                                                   : hashCSRT(codigo, cte.chave_acesso.trimmed());
    db::Query q;
    q.SQL().SetText(QString::fromUtf8(sql::kTagsCTe));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(cte.id_cte);
    q.ParamByName(QStringLiteral("hashCSRT")).SetAsString(hash);
    q.Open();
    cte.chave_acesso = q.Eof() ? QString() : q.FieldByName(QStringLiteral("id_3")).AsString().mid(3, 44).trimmed();
    if (cte.chave_acesso.isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    cte.CTe << QStringLiteral("incluirCTe");
    adicionarTagsTX2(cte.CTe, q);
    q.Close();
    completarDatas(cte);
    cte.CTe << QStringLiteral("salvarCTe");

    incluirGruposCTe(cte);
    gravarTX2CTe(cte);
}

} // namespace torka::edoc::kit
