#include "edoc/server/sat/OperacoesCFe.h"
#include "edoc/server/ReservaDocumento.h"

#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QTextCursor>
#include <QTextEdit>

#include <memory>

namespace torka::edoc::sat {

namespace {

const QString kSeparador = QStringLiteral("----------------------------------------");
const QColor kVerde = QColor(Qt::darkGreen);
const QColor kVermelho = QColor(Qt::red);

double Parametro(db::Query& q, const char* nome, double valor)
{
    q.ParamByName(QString::fromLatin1(nome)).SetAsFloat(valor);
    return valor;
}

// A statement on the coupon connection; the rows it changed.
int Executa(const QString& sql, double idCupom, const QList<QPair<const char*, QString>>& textos = {})
{
    db::Query q(AliasConexaoCupom());
    q.SQL().SetText(sql);
    Parametro(q, "P_ID_CUPOM", idCupom);
    for (const auto& [nome, valor] : textos)
        q.ParamByName(QString::fromLatin1(nome)).SetAsString(valor);
    q.ExecSQL();
    return q.RowsAffected();
}

QString Valor(const QString& sql, double idCupom)
{
    db::Query q(AliasConexaoCupom());
    q.SQL().SetText(sql);
    Parametro(q, "P_ID_CUPOM", idCupom);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

// The database's date and time as "dd/mm/yyyy hh:mm:ss".
QString DataServidor()
{
    db::Query q(AliasConexaoCupom());
    q.SQL().SetText(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL"));
    q.Open();
    return q.Fields(0).AsString();
}

} // namespace

OperacoesCFe::OperacoesCFe(TTipoConexao tipoConexao, net::Transport transporte)
    : tipoConexao_(tipoConexao), transporte_(std::move(transporte)), Q_ParametroPDV(AliasConexaoCupom())
{
    Q_ParametroPDV.SQL().SetText(QStringLiteral(
        "SELECT p.forma_impressao, p.nfce_impressora FROM torka_pdv.pdv p JOIN torka_pdv.cupom c "
        "ON c.sequencial_pdv = p.sequencial_pdv WHERE c.id_cupom = :P_ID_CUPOM"));
}

void OperacoesCFe::log(const QString& ocorrencia, QTextEdit* mmFita, const QColor& cor, bool negrito)
{
    if (!mmFita)
        return;
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    QTextCursor cursor(mmFita->document());
    cursor.movePosition(QTextCursor::End);
    if (!mmFita->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(QStringLiteral("   ") + ocorrencia, formato);
}

QString OperacoesCFe::situacaoCupom(double idCupom) const
{
    return Valor(QStringLiteral("SELECT situacao FROM torka_pdv.cupom WHERE id_cupom = :P_ID_CUPOM"), idCupom);
}

void OperacoesCFe::reivindicaCupom(double idCupom)
{
    int linhas = 0;
    try {
        linhas = Executa(QStringLiteral("UPDATE torka_pdv.cupom SET situacao = 'P' WHERE id_cupom = :P_ID_CUPOM "
                                        "AND situacao = 'D'"),
                         idCupom);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a situação da NFCe para Em Processamento!\r") + e.Message());
    }
    if (linhas != 1)
        throw Exception(QStringLiteral("O cupom %1 não está em digitação: já foi enviado ou está sendo enviado.")
                            .arg(QString::number(idCupom, 'f', 0)));
}

void OperacoesCFe::setarCupomDigitacao(double idCupom)
{
    try {
        Executa(QStringLiteral("UPDATE torka_pdv.cupom SET situacao = 'D' WHERE id_cupom = :P_ID_CUPOM"), idCupom);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a situação da NFCe para Digitação\r") + e.Message());
    }
}

int OperacoesCFe::existeCST900(double idCupom)
{
    return Valor(QStringLiteral("SELECT MAX(1) EXISTE FROM torka_pdv.cupom_item WHERE id_cupom = :P_ID_CUPOM "
                                "AND icms_cst = '900'"),
                 idCupom)
                   .isEmpty()
               ? 0
               : 1;
}

db::Query& OperacoesCFe::parametrosPDV(double idCupom)
{
    Q_ParametroPDV.Close();
    Parametro(Q_ParametroPDV, "P_ID_CUPOM", idCupom);
    Q_ParametroPDV.Open();
    return Q_ParametroPDV;
}

edoc_kit::TRetornoManager OperacoesCFe::EnviarCFeSAT(double id_Cupom, QTextEdit* mmFita,
                                                     const TFormaEmissao& FormaEmissaoSelecionada, TTipoEnvio TipoEnvio)
{
    edoc_kit::TRetornoManager resultado;
    std::unique_ptr<TSAT> sat;
    try {
        sat = std::make_unique<TSAT>(id_Cupom, tipoConexao_, transporte_);
        log(QString(), mmFita);
        log(kSeparador, mmFita);
        log(QStringLiteral("Início do Envio da CFe ao SAT"), mmFita);
        log(QStringLiteral(" "), mmFita);
        reivindicaCupom(id_Cupom);
        ponto("cfe-envio-reivindicado");
        const int cst900 = existeCST900(id_Cupom);
        log(QStringLiteral("   Enviando arquivo..."), mmFita);
        TNFCe rCFe;
        rCFe.id_NFCe = id_Cupom;
        rCFe.TipoEnvio = TipoEnvio;
        resultado = sat->enviarCFESat(cst900, rCFe, parametrosPDV(id_Cupom), mmFita);
        log(QStringLiteral("   Aguardando retorno do SAT..."), mmFita);
        log(QStringLiteral("   Processando retorno do SAT..."), mmFita);
        const QString& s = resultado.situacao;
        if (s == QLatin1String("A"))
            log(QStringLiteral("   Autorizado o uso da CFe"), mmFita, kVerde, true);
        else if (FormaEmissaoSelecionada.codigo == 1 ||
                 (s != QLatin1String("R") && s != QLatin1String("A") && s != QLatin1String("C")))
            log(QStringLiteral("   ") + resultado.descricaoRetorno, mmFita, kVermelho, true);
        else
            log(QStringLiteral("   ") + resultado.descricaoRetorno, mmFita, kVerde, true);
    } catch (const Exception& e) {
        log(QStringLiteral("   ") + e.Message(), mmFita, kVermelho, true);
        resultado.descricaoRetorno = e.Message();
    }
    log(QStringLiteral(" "), mmFita);
    log(QStringLiteral("Término do Envio da CFe ao SAT"), mmFita);
    log(kSeparador, mmFita);
    return resultado;
}

bool OperacoesCFe::ReenviarCFe(double idCupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                               const QString&, TTipoEnvio)
{
    edoc_kit::TRetornoManager noSat;
    try {
        TSAT sat(idCupom, tipoConexao_, transporte_);
        noSat = sat.ConsultarCFeSAT();
    } catch (const TRegistroNaoEncontrado&) {
        noSat.situacao.clear();
    } catch (const Exception& e) {
        throw Exception(e.Message());
    }
    if (noSat.situacao == QLatin1String("A") || noSat.situacao == QLatin1String("C")) {
        log(QStringLiteral("Atualização realizada!"), mmFita);
        log(noSat.descricaoRetorno, mmFita);
        return true;
    }
    if (situacaoCupom(idCupom) == QLatin1String("P"))
        setarCupomDigitacao(idCupom);
    return EnviarCFeSAT(idCupom, mmFita, FormaEmissaoSelecionada, TTipoEnvio::TeCFE).situacao == QLatin1String("A");
}

void OperacoesCFe::verificarFechamentoCaixa(double idCupom)
{
    const QString n = Valor(QStringLiteral("SELECT COUNT(*) FROM torka_pdv.fechamento f JOIN torka_pdv.cupom c "
                                           "ON c.sequencial_pdv = f.sequencial_pdv WHERE c.id_cupom = :P_ID_CUPOM "
                                           "AND f.data_fechamento >= c.criacao_data"),
                            idCupom);
    if (n.toInt() > 0)
        throw Exception(QStringLiteral("Fechamento de caixa já realizado."));
}

void OperacoesCFe::setarCupomCancelado(double idCupom, const QString& data, const QString& motivo, const QString& usuario)
{
    const int linhas = Executa(
        QStringLiteral("UPDATE torka_pdv.cupom SET situacao = 'C', cancelamento_data = TO_DATE(:P_DATA, "
                       "'DD/MM/YYYY HH24:MI:SS'), cancelamento_motivo = :P_MOTIVO, cancelamento_user = :P_USUARIO, "
                       "situacao_ws_offline = 'P' WHERE id_cupom = :P_ID_CUPOM AND situacao = 'A'"),
        idCupom, {{"P_DATA", data}, {"P_MOTIVO", motivo}, {"P_USUARIO", usuario}});
    if (linhas != 1)
        throw Exception(QStringLiteral("O cupom %1 não está autorizado: já foi cancelado ou está sendo cancelado.")
                            .arg(QString::number(idCupom, 'f', 0)));
    Executa(QStringLiteral("UPDATE torka_pdv.cupom_recebimento SET recebimento_enviado = 0 WHERE id_cupom = :P_ID_CUPOM "
                           "AND EXISTS (SELECT 1 FROM torka_pdv.forma_pagamento f WHERE f.ativo = 1 "
                           "AND f.codigo_sefaz = '05')"),
            idCupom);
}

void OperacoesCFe::CancelarCFe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa,
                               QTextEdit* mmFita, const QString& UserName, TTipoEnvio)
{
    log(kSeparador, mmFita);
    log(QStringLiteral("Cancelando CFe..."), mmFita);
    if (situacaoCupom(id_Cupom) != QLatin1String("A")) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"),
                       ui::MsgDlgType::Warning, ui::mbOK);
        log(kSeparador, mmFita);
        return;
    }
    // The claim keeps a second station off the coupon while the SAT is asked.
    ReservaDocumento reserva(QStringLiteral("CUPOM"), id_Cupom, QStringLiteral("CF-e %1").arg(id_Cupom, 0, 'f', 0),
                             AliasConexaoCupom());
    if (const std::optional<QString> ocupada = reserva.toma()) {
        ui::MessageDlg(*ocupada, ui::MsgDlgType::Warning, ui::mbOK);
        log(kSeparador, mmFita);
        return;
    }
    if (situacaoCupom(id_Cupom) != QLatin1String("A")) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"),
                       ui::MsgDlgType::Warning, ui::mbOK);
        log(kSeparador, mmFita);
        return;
    }
    db::Database& base = db::Database::ByName(AliasConexaoCupom());
    bool abortar = false;
    try {
        verificarFechamentoCaixa(id_Cupom);
        // The SAT is asked with no transaction open; an accepted cancellation is recorded on the
        // coupon in a short transaction afterwards.
        const QString dataCancelamento = DataServidor();
        edoc_kit::TRetornoManager resultado;
        {
            TSAT sat(id_Cupom, tipoConexao_, transporte_);
            resultado = sat.CancelarCFESAT(chave_Acesso, QStringLiteral("Cancelamento da CFe."));
        }
        if (resultado.situacao != QLatin1String("C")) {
            log(QStringLiteral("   ") + resultado.descricaoRetorno, mmFita, kVermelho, true);
        } else {
            if (!base.InTransaction())
                base.StartTransaction();
            setarCupomCancelado(id_Cupom, dataCancelamento, Justificativa, UserName);
            if (base.InTransaction())
                base.Commit();
            log(QStringLiteral("   Evento Registrado e Vinculado a CFe!"), mmFita, kVerde, true);
        }
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + e.Message(),
                       ui::MsgDlgType::Error, ui::mbOK);
        if (base.InTransaction())
            base.Rollback();
        log(QStringLiteral("   ") + e.Message(), mmFita, kVermelho, true);
        abortar = true;
    }
    log(kSeparador, mmFita);
    if (abortar)
        Abort();
}

} // namespace torka::edoc::sat
