// The manifest's TX2 from its tag queries, the technical-note switches and hash it is given,
// its stored copy, and the send's and resolve's checks.
#include "edoc/server/TX2.h"
#include "edoc/server/mdfe/ConsultasTX2MDFe.h"
#include "edoc/server/mdfe/TX2MDFe.h"
#include "edoc/server/nfe/TX2NFe.h"

#include "core/U_TORKA.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

// What the block queries are given by name.
struct ParametrosBloco {
    int id_mdfe;
    NotasTecnicasMDFe notas;
    QString nome;   // an inner block's parameter and its value
    Variant valor;
};

void abrirBlocoMDFe(db::Query& q, const char* sql, const ParametrosBloco& p)
{
    q.SQL().SetText(QString::fromUtf8(sql));
    auto& ps = q.Params();
    for (int i = 0; i < ps.Count(); ++i) {
        db::Param& par = ps[i];
        const QString n = par.Name().toUpper();
        if (n == u"ID_MDFE")
            par.SetAsInteger(p.id_mdfe);
        else if (n == u"NT_2021_001")
            par.SetAsInteger(p.notas.nt2021001);
        else if (n == u"NT_2021_002")
            par.SetAsInteger(p.notas.nt2021002);
        else if (n == u"NT_2022_001")
            par.SetAsInteger(p.notas.nt2022001);
        else if (!p.nome.isEmpty() && n == p.nome)
            par.SetValue(p.valor);
    }
    q.Open();
}

// Each row of the block's query as one block, its inner blocks before its closing line.
void escreverBloco(QStringList& linhas, const BlocoTX2MDFe& bloco, const ParametrosBloco& p)
{
    db::Query q;
    abrirBlocoMDFe(q, bloco.sql, p);
    for (; !q.Eof(); q.Next()) {
        linhas << QString::fromLatin1(bloco.abertura);
        adicionarTagsTX2(linhas, q);
        for (const BlocoTX2MDFe& filho : bloco.filhos) {
            ParametrosBloco interno = p;
            interno.nome = QString::fromLatin1(bloco.parametro);
            interno.valor = q.FieldByName(QString::fromLatin1(bloco.colunaPai)).Value();
            escreverBloco(linhas, filho, interno);
        }
        linhas << QString::fromLatin1(bloco.fechamento);
    }
}

int vigente(const ContextoTX2MDFe& c, const std::optional<EmpresaModeloMDFe>& em, const char* nota, const char* versao)
{
    Variant data;
    if (em && c.vigencia)
        data = c.vigencia(em->codigoEmpresa, em->modelo, QString::fromLatin1(nota), QString::fromLatin1(versao));
    return notaTecnicaVigente(data, c.hoje) ? 1 : 0;
}

} // namespace

ContextoTX2MDFe ContextoTX2MDFeDaBase()
{
    ContextoTX2MDFe c;
    c.hoje = DataServidor().toQDate();
    c.vigencia = [](int empresa, const QString& modelo, const QString& nota, const QString& versao) {
        db::Query q;
        q.SQL().SetText(QStringLiteral(
            "SELECT TO_CHAR(torka_pdv.datavigencianotatecnica(:empresa, :modelo, NVL((SELECT identificacao_ambiente_nfe "
            "FROM torka_nfe.parametros WHERE codigo_empresa = :empresa), 2), :nota, :versao), 'YYYY-MM-DD') FROM dual"));
        q.ParamByName(QStringLiteral("empresa")).SetAsInteger(empresa);
        q.ParamByName(QStringLiteral("modelo")).SetAsString(modelo);
        q.ParamByName(QStringLiteral("nota")).SetAsString(nota);
        q.ParamByName(QStringLiteral("versao")).SetAsString(versao);
        q.Open();
        const QDate d = QDate::fromString(q.Fields(0).AsString(), Qt::ISODate);
        return d.isValid() ? Variant(DateTime::fromDate(d.year(), d.month(), d.day())) : Variant();
    };
    c.csrt = [](int empresa) { return CSRTDaEmpresa(empresa); };
    return c;
}

double gerarNumeroLoteMDFe() { return ProximoSequencial(QStringLiteral("torka_fis.sq_mdfe_numero_lote")); }

std::optional<EmpresaModeloMDFe> retornaEmpresaModeloMDFe(int id_mdfe)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT codigo_empresa, NVL(modelo_codigo_documento, '58') modelo_codigo_documento "
                                   "FROM torka_fis.mdfe WHERE id_mdfe = :p_id_mdfe"));
    q.ParamByName(QStringLiteral("p_id_mdfe")).SetAsInteger(id_mdfe);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return EmpresaModeloMDFe{q.Fields(0).AsInteger(), q.Fields(1).AsString()};
}

NotasTecnicasMDFe notasTecnicasMDFe(int id_mdfe, const ContextoTX2MDFe& contexto)
{
    const auto em = retornaEmpresaModeloMDFe(id_mdfe);
    return {vigente(contexto, em, "2021.001", "1.01"), vigente(contexto, em, "2021.002", "1.02"),
            vigente(contexto, em, "2022.001", "1.00")};
}

QString hashCSRTMDFe(int codigoEmpresa, const QString& chaveAcesso, const ContextoTX2MDFe& contexto)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NVL(envia_hash_resp_tecnico, 0) FROM torka_nfe.parametros "
                                   "WHERE codigo_empresa = :codigo_empresa"));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(codigoEmpresa);
    q.Open();
    if (q.Eof() || q.Fields(0).AsInteger() != 1 || !contexto.csrt)
        return {};
    const QString csrt = contexto.csrt(codigoEmpresa);
    return csrt.isEmpty() ? QString() : hashCSRT(csrt, chaveAcesso);
}

void gerarTX2MDFe(TMDFe& mdfe, double numeroLote, const ContextoTX2MDFe& contexto)
{
    mdfe.MDFe = QStringList();
    const auto em = retornaEmpresaModeloMDFe(mdfe.id_mdfe);
    // The hash is of this manifest's own key, as the selection lists it.
    const QString hash = em ? hashCSRTMDFe(em->codigoEmpresa, mdfe.chave_acesso, contexto) : QString();

    db::Query q;
    q.SQL().SetText(QString::fromUtf8(SqlTagsMDFe()));
    q.ParamByName(QStringLiteral("ID_MDFE")).SetAsInteger(mdfe.id_mdfe);
    q.ParamByName(QStringLiteral("hashCSRT")).SetAsString(hash);
    q.Open();
    const QString chave = q.Eof() ? QString() : q.FieldByName(QStringLiteral("ID_3")).AsString().mid(4, 44).trimmed();
    if (chave.isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    mdfe.chave_acesso = chave;

    QStringList& linhas = mdfe.MDFe;
    linhas << QStringLiteral("incluirenviMDFe") << QStringLiteral("idLote=") + QString::number(numeroLote, 'f', 0)
           << QStringLiteral("versao=3.00");
    adicionarTagsTX2(linhas, q);
    linhas << QStringLiteral("salvarenviMDFe");
    q.Close();

    const ParametrosBloco p{mdfe.id_mdfe, notasTecnicasMDFe(mdfe.id_mdfe, contexto), {}, {}};
    for (const BlocoTX2MDFe& bloco : BlocosTX2MDFe())
        escreverBloco(linhas, bloco, p);
    gravarTX2MDFe(mdfe);
}

void gravarTX2MDFe(const TMDFe& mdfe)
{
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral(
            "BEGIN UPDATE torka_fis.mdfe SET arquivo_tx2 = :TX2 WHERE id_mdfe = :ID_MDFE; COMMIT; END;"));
        q.ParamByName(QStringLiteral("TX2")).SetAsString(TextoTX2(mdfe.MDFe));
        q.ParamByName(QStringLiteral("ID_MDFE")).SetAsInteger(mdfe.id_mdfe);
        q.ExecSQL();
    } catch (const Exception&) {
        // The copy is for the user's reference; the manifest is sent all the same.
    }
}

std::optional<QString> verificarNotasRomaneioMDFe(db::Dataset& selecao)
{
    selecao.First();
    if (selecao.Eof())
        return std::nullopt;
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT M.ID_MDFE, M.NUMERO_MDFE, F.NUMERO_DOCUMENTO, F.SITUACAO FROM TORKA_FIS.MDFE M, TORKA_MAT.NOTA_SAIDA N, "
        "TORKA_NFE.NOTA_FISCAL F WHERE M.ID_MDFE = :ID_MDFE AND M.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
        "AND N.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO AND F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
        "AND NVL(F.SITUACAO, ' ') NOT IN ('A', 'T', 'C') AND NOT (NVL(F.SITUACAO, ' ') = 'D' AND NVL(F.FORMA_EMISSAO, 0) = 2)"));
    const int id = selecao.FieldByName(QStringLiteral("ID_MDFE")).AsInteger();
    q.ParamByName(QStringLiteral("ID_MDFE")).SetAsInteger(id);
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.MDFE"), QStringLiteral("SEQUENCIAL_ROMANEIO"),
                               QStringLiteral("ID_MDFE"), QString(), Variant(id)));
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento ") + q.Fields(1).AsString() +
           QStringLiteral("\rPossui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.");
}

bool verificarSelecaoMDFe(db::Dataset& selecao, QChar operacao, int codigoModo, const QString& motivoContingencia,
                          const std::function<void(const QString&)>& aviso)
{
    bool ok = true;
    if (selecao.IsEmpty()) {
        aviso(QStringLiteral("Atenção! Selecione um MDFe para prosseguir! "));
        ok = false;
    }
    db::Query q(QStringLiteral("data_base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT NUMERO_MDFE, ID_MDFE FROM TORKA_FIS.MDFE WHERE ID_MDFE IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN "
        "WHERE CHAVE = 1) AND ((:OPERACAO = 'E' AND NVL(SITUACAO_MDFE, ' ') <> 'D') OR "
        "(:OPERACAO = 'R' AND NVL(SITUACAO_MDFE, ' ') <> 'P'))"));
    q.ParamByName(QStringLiteral("OPERACAO")).SetAsString(QString(operacao));
    q.Open();
    if (!q.Eof()) {
        aviso(operacao == u'E'
                  ? QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão resolver caso "
                                   "tenha MDFe em Processamento.")
                  : QStringLiteral("Atenção! Somente é permitido resolver MDFe em Processamento!\rUtilize o botão enviar "
                                   "caso tenha MDFe em Digitação."));
        return false;
    }
    if (ok && operacao == u'E' && codigoModo == 2 && motivoContingencia.trimmed().isEmpty()) {
        aviso(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
        return false;
    }
    return ok;
}

} // namespace torka::edoc
