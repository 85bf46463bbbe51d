#include "finance/boletos/generation/U_FaixaNossoNumero.h"

#include "finance/boletos/generation/U_MensagemNossoNumero.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <memory>

namespace torka::boletos::geracao {

namespace {

const QString kSql = QStringLiteral(
    "SELECT /*PRG# 4405*/ NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO,\n"
    "       DECODE(NVL(B.TIPO_NUMERACAO_BOLETO, 'B'), 'B', NVL(B.NUMERO_BOLETO, 0),\n"
    "                                               'C', NVL(CC.NUMERO_BOLETO, 0), NULL) NUMERO_BOLETO,\n"
    "       B.NOME NOME_BANCO,\n"
    "       CC.NUMERO_CONTA || '-' || CC.DIGITO_CONTA || '(' || CC.NOME_CONTA || ')' NOME_CONTA,\n"
    "       CC.NOSSO_NUMERO_INI, CC.NOSSO_NUMERO_FIM, CC.FLAG_MENSAGEM, CC.QUANTIDADE_RESTA_MSG\n"
    "  FROM TORKA_FIN.BANCO B, TORKA_FIN.AGENCIA AG, TORKA_FIN.CONTA_CORRENTE CC\n"
    " WHERE B.CODIGO_BANCO = AG.CODIGO_BANCO\n"
    "   AND AG.CODIGO_BANCO = CC.CODIGO_BANCO\n"
    "   AND AG.CODIGO_AGENCIA = CC.CODIGO_AGENCIA\n"
    "   AND B.CODIGO_BANCO = :CODIGO_BANCO\n"
    "   AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA");

// The range's end as the account register shows it: the number without a group
// separator, a decimal comma when it has a fraction.
QString textoDoFim(const db::Field& campo)
{
    return QString::number(campo.AsFloat(), 'g', 15).replace(u'.', u',');
}

void mostraNoFormulario(const QString& mensagem, double conta)
{
    auto form = std::make_unique<TF_MensagemNossoNumero>();
    form->lblMensagem->SetCaption(mensagem);
    form->SeqNumeroConta = Variant(conta);
    form->ShowModal();
}

void mostraErro(const QString& erro) { ui::MessageDlg(erro, ui::MsgDlgType::Error, ui::mbOK); }

} // namespace

ExibicaoFaixaNossoNumero& ExibicaoFaixa()
{
    static ExibicaoFaixaNossoNumero exibicao{mostraNoFormulario, mostraErro};
    return exibicao;
}

QString SqlFaixaNossoNumero() { return kSql; }

FaixaNossoNumero AvaliaFaixaNossoNumero(double CodigoBanco, double SequencialContaCorrente)
{
    db::Query q;
    q.SQL().SetText(kSql);
    return AvaliaFaixaNossoNumero(q, CodigoBanco, SequencialContaCorrente);
}

FaixaNossoNumero AvaliaFaixaNossoNumero(db::Query& q, double CodigoBanco, double SequencialContaCorrente)
{
    q.Close();
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsFloat(CodigoBanco);
    q.ParamByName(QStringLiteral("SEQ_NUMERO_CONTA")).SetAsFloat(SequencialContaCorrente);
    q.Open();
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{q};
    FaixaNossoNumero faixa;
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).IsNull())
        return faixa;
    const double ultimo = q.FieldByName(QStringLiteral("NUMERO_BOLETO")).AsFloat();
    const double proximo = ultimo + 1;
    const db::Field& campoFim = q.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM"));
    const double fim = campoFim.AsFloat();
    const bool porBanco = q.FieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO")).AsString() == QLatin1String("B");
    const QString conta = QStringLiteral("da conta corrente ") + q.FieldByName(QStringLiteral("NOME_CONTA")).AsString();
    const QString numeros = QStringLiteral("\rNosso-Número: \r Atual  -> ") + QString::number(static_cast<qint64>(proximo)) +
                            QStringLiteral("\r Limite -> ") + textoDoFim(campoFim) +
                            QStringLiteral("\r\rEntre em contato com o Banco ") +
                            q.FieldByName(QStringLiteral("NOME_BANCO")).AsString() +
                            QStringLiteral(", para obter uma nova faixa.");
    if (fim <= proximo) {
        faixa.esgotada = proximo > fim;
        faixa.mensagem = QStringLiteral("A faixa de nosso-número ") +
                         (porBanco ? QStringLiteral("acabou!") : conta + QStringLiteral(" acabou!")) + numeros;
    } else if (fim <= ultimo + q.FieldByName(QStringLiteral("QUANTIDADE_RESTA_MSG")).AsFloat() &&
               q.FieldByName(QStringLiteral("FLAG_MENSAGEM")).AsFloat() == 1) {
        faixa.acabando = true;
        faixa.mensagem = QStringLiteral("A faixa de nosso-número atual ") +
                         (porBanco ? QStringLiteral("está acabando!!") : conta + QStringLiteral(" está acabando!!")) +
                         numeros;
    }
    return faixa;
}

bool VerificaFaixaNossoNumero(double CodigoBanco, double SequencialContaCorrente)
{
    FaixaNossoNumero faixa;
    try {
        faixa = AvaliaFaixaNossoNumero(CodigoBanco, SequencialContaCorrente);
    } catch (const Exception& e) {
        ExibicaoFaixa().erro(QStringLiteral("A faixa de nosso-número da conta não pôde ser verificada: ") + e.Message());
        return false;
    }
    if (faixa.mensagem) {
        try {
            ExibicaoFaixa().mensagem(*faixa.mensagem, SequencialContaCorrente);
        } catch (const Exception& e) {
            ExibicaoFaixa().erro(e.Message());
        }
    }
    return faixa.esgotada;
}

} // namespace torka::boletos::geracao
