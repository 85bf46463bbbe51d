#include "edoc/kit/cte/TX2CTeKit.h"

#include "core/U_TORKA.h"
#include "edoc/kit/cte/ConsultasTX2CTe.h"
#include "edoc/server/TX2.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/db/Query.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <limits>

namespace torka::edoc::kit {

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

QString csrtDoCTe(double id_cte)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT P.CSRT_RESP_TECNICO FROM TORKA_FIS.CTE C, TORKA_NFE.PARAMETROS P "
                                   "WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND C.ID_CTE = :id_cte"));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
    q.Open();
    const QString selado = q.Eof() ? QString() : q.Fields(0).AsString();
    return system::EstaSelado(selado) ? system::AbreSegredo(selado, QStringLiteral("CSRT_RESP_TECNICO")) : QString();
}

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
    gravarTX2CTe(cte);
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

// One emiDocAnt of the first issuer row with a block per key; nothing without an issuer.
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
        u.ParamByName(QStringLiteral("tx2")).SetAsMemo(cte.CTe.join(QLatin1Char('\n')));
        u.ParamByName(QStringLiteral("id_cte")).SetAsFloat(cte.id_cte);
        u.ExecSQL();
    } catch (const Exception&) {
        // The text is kept only for reference; the CT-e is sent all the same.
    }
}

} // namespace torka::edoc::kit
