#include "edoc/server/cte/GruposTX2CTe.h"

#include "edoc/server/TX2.h"
#include "edoc/server/cte/ConsultasGruposCTe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <limits>

namespace torka::edoc {

namespace {

// A group query of the CT-e, open on its first row.
void Abre(db::Query& q, const char* sql, double id_cte)
{
    q.SQL().SetText(QString::fromUtf8(sql));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
    q.Open();
}

// One block per row of the query.
void Blocos(QStringList& l, db::Query& q, const QString& grupo)
{
    for (; !q.Eof(); q.Next()) {
        l << QStringLiteral("incluir") + grupo;
        adicionarTagsTX2(l, q);
        l << QStringLiteral("salvar") + grupo;
    }
}

void Grupo(TCTe& cte, const char* sql, const char* grupo)
{
    db::Query q;
    Abre(q, sql, cte.id_cte);
    Blocos(cte.CTe, q, QString::fromLatin1(grupo));
}

// Rows with xCampo_89 are contributor remarks (ObsCont), the others the group itself.
void GrupoOuObservacao(TCTe& cte, db::Query& q, const QString& grupo, int limite)
{
    for (int n = 0; !q.Eof() && n < limite; q.Next(), ++n) {
        const QString g = q.FieldByName(QStringLiteral("xCampo_89")).IsNull() ? grupo : QStringLiteral("ObsCont");
        cte.CTe << QStringLiteral("incluir") + g;
        adicionarTagsTX2(cte.CTe, q);
        cte.CTe << QStringLiteral("salvar") + g;
    }
}

} // namespace

void incluirGruposCTe(TCTe& cte)
{
    incluirDocumentosCTe(cte);
    incluirComponentesCTe(cte);
    incluirCargaCTe(cte);
    incluirSeguroCTe(cte);
    incluirDocumentosAnterioresCTe(cte);
    incluirMultimodalCTe(cte);
    incluirComplementosCTe(cte);
    incluirValePedagioCTe(cte);
    incluirVeiculosCTe(cte);
    incluirMotoristasCTe(cte);
}

void incluirDocumentosCTe(TCTe& cte)
{
    db::Query q;
    Abre(q, sql::kTagsCTeInfNFe, cte.id_cte);
    for (; !q.Eof(); q.Next()) {
        const QString grupo = q.FieldByName(QStringLiteral("mod_605")).IsNull() ? QStringLiteral("InfNFe") : QStringLiteral("InfNF");
        cte.CTe << QStringLiteral("incluir") + grupo;
        adicionarTagsTX2(cte.CTe, q);
        cte.CTe << QStringLiteral("salvar") + grupo;
    }
    Grupo(cte, sql::kTagsCTeInfOutros, "InfOutros");
}

void incluirComponentesCTe(TCTe& cte) { Grupo(cte, sql::kTagsCTeCompPrest, "Comp"); }
void incluirCargaCTe(TCTe& cte) { Grupo(cte, sql::kTagsCTeCarga, "infQ"); }
void incluirSeguroCTe(TCTe& cte) { Grupo(cte, sql::kTagsCTeSeguro, "seg"); }

void incluirDocumentosAnterioresCTe(TCTe& cte)
{
    db::Query emissor;
    Abre(emissor, sql::kCTeDocAnteriorEmissor, cte.id_cte);
    if (emissor.Eof())
        return;
    cte.CTe << QStringLiteral("incluiremiDocAnt");
    adicionarTagsTX2(cte.CTe, emissor);
    Grupo(cte, sql::kCTeDocAnterior, "idDocAntEle");
    cte.CTe << QStringLiteral("salvaremiDocAnt");
}

void incluirMultimodalCTe(TCTe& cte) { Grupo(cte, sql::kTagsCTeDocMultimodal, "infCTeMultimodal"); }

void incluirComplementosCTe(TCTe& cte)
{
    db::Query q;
    Abre(q, sql::kTagsCTeComplemento, cte.id_cte);
    for (; !q.Eof(); q.Next()) {
        cte.CTe << QStringLiteral("incluirinfCTeComp");
        adicionarTagsTX2(cte.CTe, q);
        cte.CTe << QStringLiteral("salvarinfCTeComp");
        const double id = q.FieldByName(QStringLiteral("id_cte_complemento")).AsFloat();
        if (id > 0)
            incluirComponentesComplementoCTe(id, cte);
    }
}

void incluirComponentesComplementoCTe(double id_cte_complemento, TCTe& cte)
{
    db::Query q;
    q.SQL().SetText(QString::fromUtf8(sql::kTagsCTeComplementoCompPrest));
    q.ParamByName(QStringLiteral("id_cte_complemento")).SetAsFloat(id_cte_complemento);
    q.Open();
    Blocos(cte.CTe, q, QStringLiteral("compComp"));
}

void incluirValePedagioCTe(TCTe& cte) { Grupo(cte, sql::kTagsCTeValePedagio, "valePed"); }

void incluirVeiculosCTe(TCTe& cte)
{
    db::Query q;
    Abre(q, sql::kTagsCTeVeiculos, cte.id_cte);
    GrupoOuObservacao(cte, q, QStringLiteral("veic"), 4);
}

void incluirMotoristasCTe(TCTe& cte)
{
    db::Query q;
    Abre(q, sql::kTagsCTeMotoristas, cte.id_cte);
    GrupoOuObservacao(cte, q, QStringLiteral("moto"), std::numeric_limits<int>::max());
}

void gravarTX2CTe(const TCTe& cte)
{
    try {
        db::Query u;
        u.SQL().SetText(QStringLiteral("UPDATE TORKA_FIS.CTE SET ARQUIVO_TX2 = :tx2 WHERE ID_CTE = :id_cte"));
        u.ParamByName(QStringLiteral("tx2")).SetAsMemo(TextoTX2(cte.CTe));
        u.ParamByName(QStringLiteral("id_cte")).SetAsFloat(cte.id_cte);
        u.ExecSQL();
    } catch (const Exception&) {
        // The text is kept only for reference; the CT-e is sent all the same.
    }
}

} // namespace torka::edoc
