// TSAT: a point-of-sale coupon (TORKA_PDV.CUPOM) as a CF-e SAT. The SAT device is reached
// through the e-document server that runs beside it at the point of sale, over HTTP under
// "/ManagerAPIWeb/" at the point of sale's SAT address: TSAT builds the coupon's TX2 from the
// tag queries of TF_SAT, sends it, reads the server's delimited replies, writes the outcome
// into the coupon row, cancels and prints.
//
// The server authenticates by a ManagerAPIWeb cookie of four values (CNPJ, group, user,
// password) of the point of sale's company, kept sealed in TORKA_PDV.SAT_SERVIDOR and opened
// only while a request is built. A value that would split the cookie (a line break, ";" or
// "&"), a SAT address that is not a plain host or a port that is not a number is refused
// before anything is sent. A PDF the server offers for printing is fetched only from the SAT
// server itself, into a private temporary folder, named by the key's digits.
//
// Each TSAT owns its TF_SAT; callers construct one, use it and destroy it.
#pragma once

#include "edoc/frame/CupomFiscal.h"
#include "edoc/frame/sat/U_SAT.h"
#include "platform/edoc_kit/RetornosSefaz.h"
#include "platform/values/Exceptions.h"

#include <QString>
#include <QStringList>

#include <memory>

class QTextEdit;

namespace torka::edoc::sat {

// The alias of the coupon connection; "Data_Base" when no database of that alias is open.
inline const QString kConexaoCupom = QStringLiteral("DBXConnection");
QString AliasConexaoCupom();

// The SAT server does not know the coupon; callers catch it to send the coupon again.
class TRegistroNaoEncontrado : public Exception {
public:
    using Exception::Exception;
};

class TSAT {
public:
    // The coupon's settings, checked (the seven refusals, in order).
    TSAT(double id_cupom, TTipoConexao tipoConexao, net::Transport transporte = {});
    // From a point of sale instead of a coupon: only its SAT address is checked.
    explicit TSAT(double sequencialPDV, net::Transport transporte = {});
    ~TSAT();
    TSAT(const TSAT&) = delete;
    TSAT& operator=(const TSAT&) = delete;

    // Builds the TX2, sends it, queries the outcome (written into the coupon) and prints.
    // q_Parametros: the caller's point-of-sale row (FORMA_IMPRESSAO, NFCE_IMPRESSORA).
    // vExisteCST900 and mmFita do not change the text.
    edoc_kit::TRetornoManager enviarCFESat(int vExisteCST900, TNFCe& rCFe, const db::Dataset& q_Parametros,
                                           QTextEdit* mmFita);
    // Only builds the TX2 into rCFe.NFCe.
    void GerarTX2Sat(int vExisteCST900, TNFCe& rCFe, const db::Dataset& q_Parametros, QTextEdit* mmFita);
    // The coupon's state at the SAT server, written into the coupon row; raises
    // TRegistroNaoEncontrado when the server does not know it.
    edoc_kit::TRetornoManager ConsultarCFeSAT();
    // situacao "C" when the SAT cancelled it; else empty, with the SAT's description. The
    // justification is not sent; the coupon row is not written.
    edoc_kit::TRetornoManager CancelarCFESAT(const QString& Chave_Acesso, const QString& justificativa);
    // Prints on the point of sale's printer (print kind "E") or fetches the PDF and prints it
    // here; the server's reply.
    QString ImprimirCFE(const QString& chaveAcesso);

    QString chave() const { return FChave; }
    QString descricao() const { return FDescricao; }
    QString numeroCupom() const { return FNumeroCupom; }
    QString protocolo() const { return FProtocolo; }
    QString delimitador() const { return FDelimitador; }
    QString Stat() const { return FStat; }
    QString NomeImpressora() const { return FNomeImpressora; }
    QString Serie() const { return FSerie; }
    QString DataEmissao() const { return FDataEmissao; }
    QString HoraEmissao() const { return FHoraEmissao; }
    QString FormaImpressao() const { return FFormaImpressao; }
    TF_SAT& tela() { return *F_SAT; }

private:
    void leServidor(double sequencialPDV);
    void verificaEndereco() const;
    QString url(const QString& caminho) const;
    net::HttpRequest requisicao(const QString& caminho) const;
    QString envia(const net::HttpRequest& r) const;
    QString Get(const QString& caminho) const;
    QString Post(const QString& caminho, const QString& corpo) const;
    void verificaExcecao(const QString& retorno) const;
    QString proximoCampo(QString& retorno) const;
    void exigeDelimitador(const QString& retorno) const;
    void atualizaSituacao(const QString& situacao);

    std::unique_ptr<TF_SAT> F_SAT;
    QString FPortaSat, FIpSat, FSerie, FIdCupom, FNumeroCupom, FDelimitador, FNomeImpressora, FFormaImpressao;
    double FSequencialPDV = 0;
    QString FProtocolo, FChave, FStat, FDescricao, FNumeroCupomConsulta, FDataEmissao, FHoraEmissao;
    // The sealed cookie values; empty when the company has no SAT server log-in.
    QString cnpjSelado_, grupoSelado_, usuarioSelado_, senhaSelada_;
};

} // namespace torka::edoc::sat
