// The point-of-sale coupons on the kit-mode manager (TF_eDoc_Nativo): NFC-e, and the NF-e a
// customer asks for, through the e-document server; their cancellation before the cash
// closing, voiding, printing, e-mail and XML; the points of sale's emission type and its
// log; the NF-e and CT-e modes the server keeps; CF-e SAT coupons through TSAT.
//
// The rules both managers share are the coupons' (edoc/server/nfce, CuponsNFCe): the send's
// one claim ("D" to "P" only while "D"), the states, the log, the TX2 writer. This class keeps
// what the kit-mode screen does its own way: the consult reply's reading, the TX2 header's
// kind word ("NFCE"/"NFE") and the item query's environment letter, the payment group's
// 2023.004 fields, the voiding check and the server mode of an emission type.
//
// Every operation on a coupon first loads the server settings of the coupon's company and
// point of sale when others (or none) are loaded; a company without its row is refused and
// nothing is sent.
#pragma once

#include "edoc/kit/nfce/RetornosCupomKit.h"
#include "edoc/server/nfce/CuponsNFCe.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/edoc_kit/RetornosSefaz.h"

#include <QDateTime>

namespace torka::edoc::kit {

// A voiding's outcome with the whole reply.
struct RetornoInutilizacao : TRetornoManager {
    QString retorno_completo;
};

class CuponsKit : public CuponsNFCe {
public:
    explicit CuponsKit(net::Transport transporte = {});

    // Shown when a mode change went through (AlterarModoNFeParametros).
    std::function<void(const QString&)> informacao;
    // What retornaModoCTe tells the screen: the environment's caption and the mode entry.
    std::function<void(const QString& ambiente)> mostraAmbiente;
    std::function<void(int item)> selecionaModo;

    // ---- Set-up ----
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);
    // The settings of the coupon's company and point of sale, unless those are loaded.
    void carregarParametrosCupom(double idCupom);
    TOrigemEnvio_Log origem() const { return origem_; }

    // ---- Send, resolve, consult ----
    bool EnviarNFCe(double idCupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada, TTipoEnvio TipoEnvio);
    bool ReenviarNFCe(double idCupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                      const QString& UserName, TTipoEnvio TipoEnvio, int docPendente);
    QString ResolverNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvio TipoEnvio);
    void DescartarNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvio TipoEnvio);
    TRetornoManager ConsultarNFCe(double id_Cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvio TipoEnvio);
    TRetornoManager consultarDocumentoChave(const QString& Chave, bool NFe, double IdCupom);
    QString enviarEmailDocumento(const QString& Emails, const QString& Chave, bool NFe);
    QString descartarDocumentoServidor(const QString& Chave, bool NFe);

    // The coupon's state writers (a denied coupon gets its authorised columns and "G" at once).
    static void autorizarCupom(const TRetornoManager& Retorno) { setarCupomAutorizado(Retorno); }
    static void denegarCupom(const TRetornoManager& Retorno) { setarCupomDenegado(Retorno); }
    static void cupomEmDigitacao(double IdCupom) { setarCupomDigitacao(IdCupom); }
    static void cupomEmProcessamento(double IdCupom) { setarCupomProcessamento(IdCupom); }
    static void setarSituacaoCupomNaoTransmitido(double IdCupom) { setarCupomNaoTransmitido(IdCupom); }
    void gravarProtocoloCancelamentoCupom(const QString& Protocolo, double IdCupom)
    {
        setarCupomCanceladoProtocolo(IdCupom, Protocolo);
    }
    // A coupon of this month not yet authorised is issued today.
    static void atualizarDataEmissaoCupom(double IdCupom);

    // ---- The TX2 ----
    void incluirItensNFCe(QStringList& Lista, double IdCupom) { gerarItensNFCe(Lista, IdCupom); }
    void incluirPagamentosNFCe(QStringList& Lista, double IdCupom, QTextEdit* mmFita)
    {
        gerarPagamentosNFCe(Lista, IdCupom, mmFita);
    }
    void incluirEmailNFCe(QStringList& Lista, bool NFe, double IdCupom)
    {
        gerarEmailNFCe(Lista, IdCupom, NFe ? TTipoEnvio::TeNFE : TTipoEnvio::teNFCE);
    }

    // ---- After the sale ----
    void CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa, QTextEdit* mmFita,
                      const QString& UserName, TTipoEnvio TipoEnvio);
    RetornoInutilizacao InutilizarNFCe(const QString& Serie, const QString& NotaIni, const QString& NotaFin,
                                   const QString& motivo, bool MostrarExcecao, TTipoEnvio TipoEnvio);
    void EnviarEmailNFCe(double idCupom, const QString& Emails, const QString& Chave_Acesso, QTextEdit* mmFita,
                         TTipoEnvio TipoEnvio);
    QString RecuperarXMLNFCe(const QString& chave_acesso, QTextEdit* mmFita, double id_Cupom, TTipoEnvio TipoEnvio);
    // Whether the coupon's cash register was closed after the coupon was made.
    static bool verificarFechamentoCaixa(double IdCupom);
    // The cancelled state, on the coupon connection and in its open transaction.
    static void cancelarCupomBanco(const QString& DataCancelamento, const QString& Motivo, const QString& Usuario,
                                   double IdCupom)
    {
        setarCupomCancelado(IdCupom, DataCancelamento, Motivo, Usuario);
    }
    static Variant empresaCupom(double IdCupom);
    // The database's date and time on the coupon connection ("Erro ao buscar a Data Servidor").
    static QDateTime fDataServidor();
    static QDateTime ServerDate();

    // ---- Emission modes and status ----
    // Codes 1, 5 and 9 (normal, FS-DA, offline); another code has no server mode: refused.
    void SetarModoManagerNFCe(const QString& modo);
    void AlterarModoNFeParametros(const QString& modo);
    QString ConsultarStatusNFeParametros();
    // "CONTINGENCIA" when the server's CT-e mode is FS-DA, else "NORMAL".
    QString retornaModoCTe();
    QString lerNumeroAutomatico(const QString& Tipo) const { return cliente().numeracaoAutomatica(Tipo); }

    // ---- CF-e SAT ----
    edoc_kit::TRetornoManager EnviarCFeSAT(double id_Cupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                 TTipoEnvio TipoEnvio);
    bool ReenviarCFe(double idCupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                     const QString& UserName, TTipoEnvio TipoEnvio);
    void CancelarCFe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa, QTextEdit* mmFita,
                     const QString& UserName, TTipoEnvio TipoEnvio);
    // The SAT's server as a test gives it (empty: the SAT's own address).
    net::Transport transporteSat;

protected:
    TRetornoManager lerConsultaCupom(const QString& resposta, double idCupom) override;
    TRetornoManager lerEnvioCupom(const QString& resposta, const QString& modo, TTipoEnvio tipo, double idCupom) override;
    QString sqlTagsNFCe() const override;
    QString sqlTagsNFCeItem() const override;
    QString sqlParteNFCe() const override;

private:
    bool carregado_ = false;
    double pdvCarregado_ = -1;
};

// The kit-mode screen's tag queries: the coupons' ones with this screen's differences.
QString SqlTagsNFCeKit();
QString SqlTagsNFCeItemKit();
QString SqlParteNFCeKit();

} // namespace torka::edoc::kit
