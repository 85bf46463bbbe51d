// The coupons on the kit-mode manager: the set-up by the coupon's company, the send, resolve
// and consult with this screen's reply reading, the discard and e-mail by the document's own
// kind, cancellation, voiding and the recipient XML.
#include "edoc/kit/nfce/CuponsKit.h"

#include "core/U_CodificaURL.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc::kit {

namespace {

// Fills the coupon's form by position, so the three values must keep the order in which
// TFormaEmissaoNFCe declares its fields.
TFormaEmissaoNFCe FormaCupom(const TFormaEmissao& f) { return {f.codigo, f.descricao, f.MotivoContingencia}; }

} // namespace

CuponsKit::CuponsKit(net::Transport transporte) : CuponsNFCe(std::move(transporte))
{
    // The manager's own lines stay out of the coupon's stored log until "Gravar".
    origem_ = TOrigemEnvio_Log::oeGerenciadoreDOC;
    // Only the exact verb "print" sends the file to the printer; other verbs, including an empty
    // one, open it.
    abreArquivo = [](const QString& arquivo, const QString& verbo) {
        if (verbo == QLatin1String("print"))
            ImprimeArquivo(arquivo);
        else
            AbreArquivo(arquivo);
    };
}

// The flag drops before the base set-up and rises only after it returns. If the set-up throws,
// carregado_ stays false and the next carregarParametrosCupom loads again instead of relying on
// half-changed settings.
void CuponsKit::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                        TOrigemEnvio_Log Origem_Envio_log)
{
    carregado_ = false;
    CuponsNFCe::setarParametrosEDocNFCe(empresa, tipoConexao, Sequencial_PDV, Origem_Envio_log);
    carregado_ = true;
    pdvCarregado_ = Sequencial_PDV;
}

// Reads only the company and leaves the loaded settings as they are; carregarParametrosCupom is
// the one that switches them.
Variant CuponsKit::empresaCupom(double IdCupom)
{
    return ValorCupom(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = :CUPOM"),
                      {{"CUPOM", Variant(IdCupom)}});
}

// Makes the loaded settings match the coupon's company and point of sale. Other methods here call
// it before they hand the coupon to the base class, so that the request is built with the right
// company's settings. It throws when the coupon doesn't exist.
void CuponsKit::carregarParametrosCupom(double IdCupom)
{
    db::Query q(ConexaoCupom());
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA, SEQUENCIAL_PDV FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = :CUPOM"));
    q.ParamByName(QStringLiteral("CUPOM")).SetAsFloat(IdCupom);
    q.Open();
    // Raised before any setting is touched, so an unknown coupon leaves the previous company's
    // settings in place.
    if (q.Eof())
        throw Exception(QStringLiteral("Cupom %1 não encontrado.").arg(static_cast<long long>(IdCupom)));
    const int empresa = static_cast<int>(q.Fields(0).AsInteger());
    // A coupon without a point of sale counts as 0, which differs from the initial -1 of
    // pdvCarregado_.
    const double pdv = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsFloat();
    // Reuse needs all four conditions. With company 1 and point of sale 7 loaded, a second coupon
    // of 1/7 returns here, while one of 1/8 or 2/7 loads again.
    if (carregado_ && cliente().configurado() && static_cast<int>(empresa_) == empresa && pdvCarregado_ == pdv)
        return;
    // The connection and log origin already in use are passed back, so switching company changes
    // neither of them.
    setarParametrosEDocNFCe(empresa, conexao_, pdv, origem_);
}

TRetornoManager CuponsKit::lerConsultaCupom(const QString& resposta, double idCupom)
{
    return lerRetornoConsulta(resposta, cliente().delimitador(), idCupom);
}

// The first argument is left empty because interpretarRetornoContingencia doesn't read it. A reply
// it can't accept comes out as an exception, not as a result.
TRetornoManager CuponsKit::lerEnvioCupom(const QString& resposta, const QString& modo, TTipoEnvio tipo, double idCupom)
{
    return kit::interpretarRetornoContingencia(QString(), resposta, cliente().delimitador(), modo, tipo, idCupom);
}

// The settings come first: if loading throws, the exception reaches the caller and the base send
// never starts.
bool CuponsKit::EnviarNFCe(double idCupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                           TTipoEnvio TipoEnvio)
{
    carregarParametrosCupom(idCupom);
    return CuponsNFCe::EnviarNFCe(idCupom, mmFita, FormaCupom(FormaEmissaoSelecionada), TipoEnvio);
}

bool CuponsKit::ReenviarNFCe(double idCupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                             const QString& UserName, TTipoEnvio TipoEnvio, int docPendente)
{
    carregarParametrosCupom(idCupom);
    return CuponsNFCe::ReenviarNFCe(idCupom, mmFita, FormaCupom(FormaEmissaoSelecionada), UserName, TipoEnvio, docPendente);
}

QString CuponsKit::ResolverNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvio TipoEnvio)
{
    carregarParametrosCupom(id_cupom);
    return CuponsNFCe::ResolverNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
}

void CuponsKit::DescartarNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvio TipoEnvio)
{
    carregarParametrosCupom(id_cupom);
    CuponsNFCe::DescartarNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
}

TRetornoManager CuponsKit::ConsultarNFCe(double id_Cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                                         TTipoEnvio TipoEnvio)
{
    carregarParametrosCupom(id_Cupom);
    return CuponsNFCe::ConsultarNFCe(id_Cupom, chave_Acesso, mmFita, TipoEnvio);
}

// Doesn't call carregarParametrosCupom itself, unlike ConsultarNFCe, so a caller that changes
// company should load the settings beforehand.
TRetornoManager CuponsKit::consultarDocumentoChave(const QString& Chave, bool NFe, double IdCupom)
{
    return consultarCupomPorChave(Chave, NFe ? TTipoEnvio::TeNFE : TTipoEnvio::teNFCE, IdCupom);
}

// Returns the server's reply unchecked; EnviarEmailNFCe logs it first and only then validates it.
QString CuponsKit::enviarEmailDocumento(const QString& Emails, const QString& Chave, bool NFe)
{
    // The whole form as one encoded text, as the server takes the e-mail's fields.
    return cliente().PostCorpo(QStringLiteral("/ManagerAPIWeb/%1/email").arg(NFe ? QStringLiteral("nfe") : QStringLiteral("nfce")),
                               CodificaURL(QStringLiteral("EmailDestinatario=") + Emails + QStringLiteral("&ChaveNota=") + Chave));
}

// A failed request and a reply that validaException refuses both leave with the same prefix, so
// the caller handles one kind of error. On success the raw reply is returned.
QString CuponsKit::descartarDocumentoServidor(const QString& Chave, bool NFe)
{
    try {
        const QString resposta =
            cliente().Post(QStringLiteral("/ManagerAPIWeb/%1/descarta").arg(NFe ? QStringLiteral("nfe") : QStringLiteral("nfce")),
                           {{QStringLiteral("chaveNota"), Chave}});
        validaException(resposta, cliente().delimitador());
        return resposta;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao descartar no Manager e-Doc! ") + e.Message());
    }
}

void CuponsKit::atualizarDataEmissaoCupom(double IdCupom)
{
    // The month test keeps a coupon in its own month: one issued on 31/01 is not moved when this
    // runs on 01/02, while one from 03/02 run on 05/02 becomes 05/02. Authorised coupons keep
    // their date.
    ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET DATA_EMISSAO = SYSDATE WHERE ID_CUPOM = :P_ID_CUPOM "
                                "AND TO_CHAR(DATA_EMISSAO, 'MM/YYYY') = TO_CHAR(SYSDATE, 'MM/YYYY') "
                                "AND DATA_AUTORIZACAO IS NULL"),
                 {{"P_ID_CUPOM", Variant(IdCupom)}});
    db::Database& base = db::Database::ByName(ConexaoCupom());
    // Commits the coupon connection's open transaction, so other pending work on that connection
    // is committed along with the date.
    if (base.InTransaction())
        base.Commit();
}

void CuponsKit::CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa, QTextEdit* mmFita,
                             const QString& UserName, TTipoEnvio TipoEnvio)
{
    // Only the loading is inside this try. Its failure goes to the erro handler and ends the
    // cancellation before the base class is called; exceptions from the base call below are not
    // caught here.
    try {
        carregarParametrosCupom(id_Cupom);
    } catch (const Exception& e) {
        if (erro)
            erro(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + e.Message());
        return;
    }
    CuponsNFCe::CancelarNFCe(id_Cupom, chave_Acesso, Justificativa, mmFita, UserName, TipoEnvio);
}

// Counts closings of the same point of sale dated at or after the coupon's creation, so a closing
// at the very same moment counts too. A coupon with no point of sale matches no closing and gives
// false.
bool CuponsKit::verificarFechamentoCaixa(double IdCupom)
{
    return ValorCupom(QStringLiteral("SELECT COUNT(*) FROM TORKA_PDV.FECHAMENTO F, TORKA_PDV.CUPOM C "
                                     "WHERE F.DATA_FECHAMENTO >= C.CRIACAO_DATA AND F.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV "
                                     "AND C.ID_CUPOM = :P_ID_CUPOM"),
                      {{"P_ID_CUPOM", Variant(IdCupom)}})
               .AsFloat() > 0;
}

// There is no coupon to take a company from, so the request uses the settings loaded at the time,
// including their CNPJ. The year is the database's, in two digits: 2025 goes as "25".
RetornoInutilizacao CuponsKit::InutilizarNFCe(const QString& Serie, const QString& NotaIni, const QString& NotaFin,
                                          const QString& motivo, bool MostrarExcecao, TTipoEnvio TipoEnvio)
{
    const QString resposta =
        cliente().Post(QStringLiteral("/ManagerAPIWeb/%1/inutiliza").arg(PalavraCaminho(TipoEnvio)),
                       {{QStringLiteral("Ano"), ServerDate().toString(QStringLiteral("yy"))},
                        {QStringLiteral("Serie"), Serie},
                        {QStringLiteral("NFIni"), NotaIni},
                        {QStringLiteral("NFFin"), NotaFin},
                        {QStringLiteral("CNPJ"), parametros().servidor.cnpj},
                        {QStringLiteral("Justificativa"), motivo}});
    RetornoInutilizacao r;
    // The fields are filled before the rejection check. With MostrarExcecao false, the caller gets
    // a rejection in the returned code and description; with true, it gets an exception and no
    // result.
    lerRetornoInutilizacao(resposta, cliente().delimitador(), r);
    r.retorno_completo = resposta;
    if (MostrarExcecao)
        verificarRetornoInutilizacao(resposta, cliente().delimitador());
    return r;
}

void CuponsKit::EnviarEmailNFCe(double idCupom, const QString& Emails, const QString& Chave_Acesso, QTextEdit* mmFita,
                                TTipoEnvio TipoEnvio)
{
    // With no recipient nothing is loaded, sent or logged.
    if (Emails.isEmpty())
        return;
    // An id of zero or less means no coupon to look up, and the settings already loaded serve.
    if (idCupom > 0)
        carregarParametrosCupom(idCupom);
    log(kSeparadorNFCe, mmFita, idCupom);
    log(QStringLiteral("Enviando e-mail..."), mmFita, idCupom);
    QString resposta;
    // Captures resposta by reference, so it logs the value held when it runs: the reply after a
    // send, or an empty text when the send threw.
    auto fim = [&] {
        log(QStringLiteral("   ") + resposta, mmFita, idCupom);
        log(QStringLiteral("   E-mail enviado para: ") + Emails, mmFita, idCupom);
        log(kSeparadorNFCe, mmFita, idCupom);
    };
    try {
        // Any type other than teNFCE takes the NF-e path.
        resposta = enviarEmailDocumento(Emails, Chave_Acesso, TipoEnvio != TTipoEnvio::teNFCE);
    } catch (...) {
        // Closes the log block on failure too, then rethrows the same exception unchanged.
        fim();
        throw;
    }
    fim();
    // Checked after logging, so a reply that reports an error is already in the log when this
    // throws.
    validaException(resposta, cliente().delimitador());
}

QString CuponsKit::RecuperarXMLNFCe(const QString& chave_acesso, QTextEdit* mmFita, double id_Cupom, TTipoEnvio TipoEnvio)
{
    // A blank key ends here with an empty text, before any settings are loaded. The message goes
    // to no text box and to coupon 0.
    if (chave_acesso.trimmed().isEmpty()) {
        log(QStringLiteral("Não existe chave gerada para recuperar o xml."), nullptr, 0);
        return QString();
    }
    if (id_Cupom > 0)
        carregarParametrosCupom(id_Cupom);
    return CuponsNFCe::RecuperarXMLNFCe(chave_acesso, mmFita, id_Cupom, TipoEnvio);
}

QDateTime CuponsKit::ServerDate()
{
    return ValorCupom(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"), {}).AsDateTime().toQDateTime();
}

// Replaces whatever error the query raised with one fixed message; ServerDate lets the original
// through.
QDateTime CuponsKit::fDataServidor()
{
    try {
        return ServerDate();
    } catch (const Exception&) {
        throw Exception(QStringLiteral("Erro ao buscar a Data Servidor"));
    }
}

} // namespace torka::edoc::kit
