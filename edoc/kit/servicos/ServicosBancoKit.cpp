/*
 * Hands the cancellation, retained ICMS-ST and received-title work to the server-mode classes and
 * routines that already hold those rules, and answers the other questions with one statement
 * apiece. A cancellation copies the caller's data into a newly built server object, runs the
 * registration there and copies the justification back for the run's next document. The value
 * lookups turn a missing row into a fixed default instead of raising. The one state kept here
 * between calls is the temporary folder override, read again at every request for the folder.
 */
#include "edoc/kit/servicos/ServicosBancoKit.h"

#include "core/U_TORKA.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/cancelamento/CancelamentoCTe.h"
#include "edoc/server/cancelamento/CancelamentoNFe.h"
#include "edoc/server/faturamento/ArquivoExpedicao.h"
#include "edoc/server/formulario/NotasFormulario.h"
#include "edoc/server/nfce/CuponsNFCe.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/danfe/ImpressaoKit.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>


#include <sys/stat.h>

namespace torka::edoc {

namespace {

// The first column of the statement's first row with one parameter; Null without a row.
Variant ValorBancoKit(const QString& sql, const char* parametro, const Variant& valor)
{
    // An NVL inside the statement covers a NULL column but not a missing row, which is why callers
    // still test the result for Null before converting it.
    db::Query q;
    q.SQL().SetText(sql);
    q.ParamByName(QString::fromLatin1(parametro)).SetValue(valor);
    q.Open();
    return q.Eof() ? Variant() : q.Fields(0).Value();
}

} // namespace

// The server-mode manager's registration serves both screens: the same package call, the
// same justification and receipt rules. Its server client is never reached here.
void cancelarNFeBanco(DadosCancelamentoBanco& dados, int IdNotaFiscal, const DateTime& DataCancelamento, db::Dataset* linha)
{
    // The constructors demand a client, a log and a notice callback; the two lambdas discard what
    // they receive, so nothing the registration logs reaches the screen.
    ClienteManager cliente;
    const auto semLog = [](const QString&, const QColor&) {};
    const auto semAviso = [](const QString&) {};
    EnvioNFe consulta(cliente, semLog, semAviso);
    CancelamentoNFe registro(cliente, consulta, semLog, semAviso);
    registro.estado.justificativa = dados.justificativa;
    registro.estado.motivo = dados.motivo;
    registro.estado.reimprime = dados.reimprime;
    registro.estado.id_recepcao_produto = dados.id_recepcao_produto;
    registro.estado.sequencial_pedido_destino = dados.sequencial_pedido_destino;
    registro.vVariosDocumentosComLeitor = dados.vVariosDocumentosComLeitor;
    registro.registrarCancelamentoNFe(IdNotaFiscal, Variant(DataCancelamento), linha);
    // Reached only when the registration did not raise: after a refusal `dados` keeps the
    // justification it came with.
    dados.justificativa = registro.estado.justificativa;
}

void cancelarCTeBanco(DadosCancelamentoBanco& dados, int IdCTe, const QString& DataCancelamento)
{
    ClienteManager cliente;
    CancelamentoCTe registro(cliente, [](const QString&, const QColor&) {}, [](const QString&) {});
    registro.estado.justificativa = dados.justificativa;
    // Copies the justification back from a destructor, so unlike the NF-e it reaches `dados` even
    // when the registration raises. It is declared after `registro` and therefore destroyed before
    // it, while the reference is still valid.
    struct Devolve {
        DadosCancelamentoBanco& d;
        CancelamentoCTe& r;
        ~Devolve() { d.justificativa = r.estado.justificativa; }
    } devolve{dados, registro};
    registro.registrarCancelamentoCTe(IdCTe, Variant(DataCancelamento));
}

void restaurarIcmsStRetido(const QString& SequencialNotaSaida)
{
    recalcularIcmsStRetido(SequencialNotaSaida);
}

void excluirIcmsStRetido(double SequencialNotaSaida)
{
    expedicao::ArquivoExpedicao::excluirControleICMSSTRetido(SequencialNotaSaida);
}

QString modeloDocumentoNota(double IdNota)
{
    // The LEFT JOIN keeps a note that has no model, and NVL gives it '55'. The test below then
    // serves only an id that matches no note.
    const Variant v = ValorBancoKit(QStringLiteral("SELECT NVL(M.CODIGO, '55') FROM TORKA_NFE.NOTA_FISCAL N "
                                           "LEFT JOIN TORKA_FIS.MODELO_DOCUMENTO_EFD M "
                                           "ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD "
                                           "WHERE N.ID_NOTA_FISCAL = :NOTA"),
                            "NOTA", Variant(IdNota));
    return v.isNull() ? QStringLiteral("55") : v.AsString();
}

QString modeloDocumentoCupom(double IdCupom)
{
    // The inner join drops a coupon without a model, so it gives the same empty text as a coupon
    // that does not exist.
    const Variant v = ValorCupom(QStringLiteral("SELECT M.CODIGO FROM TORKA_PDV.CUPOM C, TORKA_PDV.MODELO_DOCUMENTO_EFD M "
                                                "WHERE C.ID_CUPOM = :CUPOM "
                                                "AND M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD"),
                                 {{"CUPOM", Variant(IdCupom)}});
    return v.isNull() ? QString() : v.AsString();
}

double tipoDocumentoNota(double IdNota)
{
    const Variant v = ValorBancoKit(QStringLiteral("SELECT TIPO_DOCUMENTO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA"), "NOTA",
                            Variant(IdNota));
    return v.isNull() ? 0 : v.AsFloat();
}

int enviaGrupoCredPresumido(double CodigoEmpresa)
{
    const Variant v = ValorBancoKit(QStringLiteral("SELECT NVL(ENVIA_GRUPO_CRED_PRESUMIDO_XML, 0) FROM TORKA_FIS.PARAMETRO_LIVROS "
                                           "WHERE CODIGO_EMPRESA = :EMPRESA"),
                            "EMPRESA", Variant(CodigoEmpresa));
    return v.isNull() ? 0 : v.AsInteger();
}

bool ctePossuiTitulosRecebidos(double IdCTe)
{
    return possuiTituloRecebido(IdCTe);
}

bool semTitulosEmAberto()
{
    db::Query q;
    // COUNT returns one row even when nothing matches, so the field is read without testing Eof.
    // The caller fills key 9 beforehand; no titles at all count as 0 and give true, while three
    // titles with one lacking DATA_BAIXA count as 1 and give false.
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN K, TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                                   "TORKA_FIN.TITULO_RECEBER T WHERE K.CHAVE = 9 AND R.SEQUENCIAL_NOTA_SAIDA = K.NUMERO "
                                   "AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND T.DATA_BAIXA IS NULL"));
    q.Open();
    return q.Fields(0).AsInteger() == 0;
}

int categoriaSemValidadeFiscal(int IdNotaFiscal)
{
    // Goes from the note to its order and on to the order's category by inner joins: a note with
    // no order, or an order with no category, yields no row and so 0.
    const Variant v = ValorBancoKit(QStringLiteral("SELECT NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0) FROM TORKA_MAT.NOTA_SAIDA NS, "
                                           "TORKA_VEN.PEDIDO P, TORKA_VEN.CATEGORIA_PEDIDO C "
                                           "WHERE NS.ID_NOTA_FISCAL = :NOTA AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
                                           "AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"),
                            "NOTA", Variant(static_cast<double>(IdNotaFiscal)));
    return v.isNull() ? 0 : v.AsInteger();
}

bool empresaModeloMDFe(double& CodigoEmpresa, QString& Modelo, double IdMDFe)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA, NVL(MODELO_CODIGO_DOCUMENTO, '58') FROM TORKA_FIS.MDFE "
                                   "WHERE ID_MDFE = :ID_MDFE"));
    q.ParamByName(QStringLiteral("ID_MDFE")).SetAsFloat(IdMDFe);
    q.Open();
    // Both output arguments are left untouched when false is returned.
    if (q.Eof())
        return false;
    CodigoEmpresa = q.Fields(0).AsFloat();
    Modelo = q.Fields(1).AsString();
    return true;
}

namespace {

// A function-local static, shared by the whole process and built on first use; empty means that no
// override is set.
QString& pastaTemporariaDefinida()
{
    static QString pasta;
    return pasta;
}

} // namespace

void DefinePastaTemporariaKit(const QString& pasta)
{
    pastaTemporariaDefinida() = pasta;
}

QString GetNomeDiretorioTemp()
{
    const QString definida = pastaTemporariaDefinida();
    // The override wins over the user's folder. The slash is added here because callers append the
    // file name directly.
    if (!definida.isEmpty()) {
        ::mkdir(QFile::encodeName(definida).constData(), 0700);
        return definida + QLatin1Char('/');
    }
    const QString pasta = edoc_kit::PastaTemporariaKit();
    // Raises instead of falling back to another folder, since the fiscal documents written there
    // must stay private to the user.
    if (pasta.isEmpty())
        throw Exception(QStringLiteral("A pasta temporária do e-Doc não é uma pasta privada do usuário; verifique-a antes de "
                                       "continuar."));
    return pasta;
}

} // namespace torka::edoc
