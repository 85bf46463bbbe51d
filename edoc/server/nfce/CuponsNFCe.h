// The point-of-sale coupons through the e-document server: a coupon of TORKA_PDV.CUPOM
// becomes an NFC-e (or an NF-e through the coupon path), is resent, resolved, discarded,
// cancelled before the cash closing, printed, mailed, its XML fetched; the points of sale
// switch between normal emission and contingency together.
//
// Every operation writes its progress into a rich-text pane the caller passes in (or none)
// and, for a point of sale or a background send, into the coupon row. Statements on the
// coupons run on the coupon connection (ConexaoCupom), a second connection of the process to
// the main database.
//
// A coupon enters a send by one claim ("D" to "P" only while still "D"), so two sends of one
// coupon at once issue it once; a send stopped after the claim leaves it "P", to be resolved.
#pragma once

#include "edoc/frame/CupomFiscal.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/nfe/RetornoNFe.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

class QComboBox;
class QTextEdit;

namespace torka::edoc {

enum class TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };

// The emission mode the point of sale chose: code 1 normal, any other a contingency.
struct TFormaEmissaoNFCe {
    int codigo = 1;
    QString descricao = QStringLiteral("Normal");
    QString MotivoContingencia;
};

// The point of sale's parameter row (Q_Parametros_NFCe_DBE).
struct ParametrosNFCe {
    ParametrosManager servidor;
    QString versaoXmlNFCe, versaoXml, nfceImpressora, formaImpressao, serieNota, serieNfe, contingenciaForma;
    QString contingenciaMotivo;
    int tipoEmissaoContingencia = 9;
    double sequencialPdv = 0;
};

// The alias of the coupon connection: the one a host or a test defined, else a second
// connection to the main database made on first use.
QString ConexaoCupom();
void DefineConexaoCupom(const QString& alias);

// The coupon statements' helpers, on the coupon connection (or on "Data_Base").
using ParametrosSql = std::initializer_list<std::pair<const char*, Variant>>;
long long ExecutaCupom(const QString& sql, ParametrosSql parametros, const QString& conexao = ConexaoCupom());
// The first column of the first row; Null without a row.
Variant ValorCupom(const QString& sql, ParametrosSql parametros, const QString& conexao = ConexaoCupom());

// The replies of the coupon requests. ProximoCampo takes the text before the next delimiter
// off the rest (the whole rest when none follows).
QString ProximoCampo(QString& resto, const QString& delimitador);
TRetornoManager mapearRetornoConsultaCupom(const QString& resposta, const QString& delimitador, double idCupom);
// The state word of a read consult as the coupon's letter, then the texts of the message that
// mean the document is still in process ("P"); compared in capitals, accented ones too.
void aplicarSituacaoConsultaCupom(TRetornoManager& r);
// Whether the mode's contingency accepted the document, and the outcome it gives.
TRetornoManager interpretarRetornoContingencia(const QString& resposta, const QString& delimitador,
                                               const QString& modo, TTipoEnvio tipo, double idCupom);
// The same on an outcome already read: when the mode's contingency accepted the reply, its
// code or state and the contingency texts.
void aplicarRetornoContingencia(TRetornoManager& r, const QString& resposta, const QString& modo, TTipoEnvio tipo);
QString removerCDATA(QString texto);
TStatusNFCe ValidarStatusNFCe(QString retorno);
// The log's separator line and colours.
inline const QString kSeparadorNFCe = QStringLiteral("----------------------------------------");
inline const QColor kVerdeNFCe{Qt::darkGreen};
inline const QColor kVermelhoNFCe{Qt::red};

// The kind's path word ("nfce" / "nfe"), view ("TspdNFCe" / "TspdNFe") and log word.
QString PalavraCaminho(TTipoEnvio tipo);
QString VisaoConsulta(TTipoEnvio tipo);
QString PalavraLog(TTipoEnvio tipo);

class CuponsNFCe {
public:
    explicit CuponsNFCe(net::Transport transporte = {});
    virtual ~CuponsNFCe() = default;

    // What the caller's screen shows and asks; by default nothing is shown, No is answered,
    // and files are not opened.
    std::function<void(const QString&)> aviso, erro;
    std::function<bool(const QString&)> pergunta;
    std::function<void(const QString& arquivo, const QString& verbo)> abreArquivo;
    // Where a run may be stopped in tests ("cupom-reservado" after the claim, before the POST).
    std::function<void(const char*)> pontoDeTeste;
    // The manager screen's environment label; empty on a point of sale.
    QString lblAmbiente;
    // Set by the last failed send or resolve: whether the server was in stand-by.
    bool exceptionStandBy = false;

    // Set-up (must come before any other operation) and the coupon log.
    void setarParametrosEDocNFCe(double empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);
    void RegistrarLogNFCe(const QString& Ocorrencia, QTextEdit* mmFita, double idCupom);
    const ParametrosNFCe& parametros() const { return parametros_; }
    const ClienteManager& cliente() const { return cliente_; }

    // The TX2 of a coupon.
    void gerarTX2NFCe(TNFCe& nfce, QTextEdit* mmFita);
    void gerarItensNFCe(QStringList& linhas, double idCupom);
    void gerarPagamentosNFCe(QStringList& linhas, double idCupom, QTextEdit* mmFita);
    void gerarEmailNFCe(QStringList& linhas, double idCupom, TTipoEnvio tipo);
    static void gravarTX2Cupom(const QString& texto, double idCupom);
    QString letraAmbiente(bool padraoProducao = true);

    // Send, resend, resolve and discard.
    bool EnviarNFCe(double idCupom, QTextEdit* mmFita, const TFormaEmissaoNFCe& forma, TTipoEnvio TipoEnvio);
    bool ReenviarNFCe(double idCupom, QTextEdit* mmFita, const TFormaEmissaoNFCe& forma, const QString& UserName,
                      TTipoEnvio TipoEnvio, int docPendente);
    QString ResolverNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvio TipoEnvio);
    void DescartarNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvio TipoEnvio);
    double GerarNFCeNumeroLote(TTipoEnvio TipoEnvio);
    void GravarXMLRetornoSefaz(const QString& xml, const QString& retorno, double id_cupom);
    void TratarRejeicaoManagerNFCe(const QString& retorno, double idCupom);
    TRetornoManager consultarCupomPorChave(const QString& chave, TTipoEnvio tipo, double idCupom);
    void atualizarSituacaoCupom(const TRetornoManager& r, QTextEdit* mmFita, TTipoEnvio tipo);

    // After the sale.
    void CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa, QTextEdit* mmFita,
                      const QString& UserName, TTipoEnvio TipoEnvio);
    TRetornoManager InutilizarNFCe(const QString& Serie, const QString& NotaIni, const QString& NotaFin,
                                   const QString& motivo, bool MostrarExcecao, TTipoEnvio TipoEnvio);
    QString ImprimirNFe_NFCeManagerEdoc(const QString& ID_CUPOM, const QString& chave_acesso, TTipoEnvio TipoEnvio,
                                        const QString& TipoImpressao);
    void ImprimirNFCe(const QString& chave_acesso, QTextEdit* mmFita);
    void PreviewNFCe(const QString& chave_acesso, QTextEdit* mmFita);
    void EnviarEmailNFCe(double idCupom, const QString& Emails, const QString& Chave_Acesso, QTextEdit* mmFita,
                         TTipoEnvio TipoEnvio);
    // The path the XML was saved to; empty when none came.
    QString RecuperarXMLNFCe(const QString& chave_acesso, QTextEdit* mmFita, double id_Cupom, TTipoEnvio TipoEnvio);
    TStatusNFCe ConsultarStatusNFCe(QTextEdit* mmFita);
    TStatusNFCe ConsultarStatusNFe(QTextEdit* mmFita);
    TRetornoManager ConsultarNFCe(double id_Cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvio TipoEnvio);
    bool verificarManagerAtivoNFCe();

    // The points of sale's emission modes.
    void CarregarMotivosContingenciaNFCe(QComboBox* Combo);
    QString ConsultaFormaEmissaoNFCE();
    QString ConsultaFormaEmissaoNFE();
    void SetarModoManagerNFCe(const QString& modo);
    void AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                                  const QString& Motivo_Contingencia, const QDateTime& Data_Contingencia);
    void InserirLogTipoEmissao(double SequencialPDV, const QString& TipoEmissao, double IdUsuario, double CodigoEmpresa,
                               const QString& Motivo, const QString& Usuario, const QString& ContingenciaForma,
                               TTipoConexao TipoConexao);

protected:
    // What the kit-mode screen reads and writes its own way: the consult reply (and a send's
    // reply in the send's mode) as the outcome, and the TX2 tag queries of the header, items
    // and payments. Here mapearRetornoConsultaCupom, interpretarRetornoContingencia and the
    // queries of ConsultasTX2NFCe.h.
    virtual TRetornoManager lerConsultaCupom(const QString& resposta, double idCupom);
    virtual TRetornoManager lerEnvioCupom(const QString& resposta, const QString& modo, TTipoEnvio tipo, double idCupom);
    virtual QString sqlTagsNFCe() const;
    virtual QString sqlTagsNFCeItem() const;
    virtual QString sqlParteNFCe() const;

    // A line in a colour (black regular, else bold), through the coupon log.
    void log(const QString& texto, QTextEdit* fita, double id, const QColor& cor = Qt::black);
    void ponto(const char* nome);
    TRetornoManager enviarLote(double idCupom, QTextEdit* fita, const TFormaEmissaoNFCe& forma, TTipoEnvio tipo);
    void setarCupomCanceladoProtocolo(double idCupom, const QString& protocolo);
    QString salvaXml(const QString& chave, const QString& xml);

    ClienteManager cliente_;
    ParametrosNFCe parametros_;
    TTipoConexao conexao_ = TTipoConexao::tcDBE;
    TOrigemEnvio_Log origem_ = TOrigemEnvio_Log::oePDV;
    double empresa_ = 0;
};

// The coupon's state setters (each committed by itself, but setarCupomCancelado, which
// joins the caller's transaction).
void setarCupomAutorizado(const TRetornoManager& r);
void setarCupomDenegado(const TRetornoManager& r);
void setarCupomDigitacao(double idCupom);
void setarCupomProcessamento(double idCupom);
// The claim of a send: "P" only while "D"; whether this call took it.
bool reservarCupom(double idCupom);
void setarCupomNaoTransmitido(double idCupom);
// On the coupon connection unless another is named (the kit's NF-e cancellation writes it in
// its own transaction on the main one).
void setarCupomCancelado(double idCupom, const QString& data, const QString& motivo, const QString& usuario,
                         const QString& conexao = ConexaoCupom());
QString descricaoSituacaoCupom(const QString& situacao, const std::function<void(const QString&)>& aviso);
// The database's date and time as "dd/mm/yyyy hh:mm:ss".
QString DataServidorTexto();

} // namespace torka::edoc
