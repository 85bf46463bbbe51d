#include "finance/boletos/complementary/BoletoComplementar.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QSet>
#include <functional>
#include <optional>

namespace torka::boletos::complementar {

namespace {

const QString baseComplementar = QStringLiteral("Data_Base");

struct LinhaNumero {
    QString numero, separador;
};

LinhaNumero numeroDoTitulo(double titulo)
{
    db::Query q(baseComplementar);
    q.SQL().SetText(QStringLiteral(
        "SELECT t.NUMERO_TITULO, p.SEPARADOR_SUFIXO_PARCELA FROM TORKA_FIN.TITULO_RECEBER t "
        "LEFT JOIN TORKA_FIN.PARAMETROS p ON p.CODIGO_EMPRESA = t.CODIGO_EMPRESA "
        "WHERE t.SEQUENCIAL_TITULO_RECEBER = :sequencial"));
    q.ParamByName(QStringLiteral("sequencial")).SetAsFloat(titulo);
    q.Open();
    if (q.Eof())
        throw Exception(QStringLiteral("O título %1 não existe.").arg(FloatToStr(titulo)));
    return {q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(),
            q.FieldByName(QStringLiteral("SEPARADOR_SUFIXO_PARCELA")).AsString()};
}

double tituloComNumero(const QString& numero, const TituloOrigem& o)
{
    db::Query q(baseComplementar);
    q.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE :NUMERO_TITULO "
        "AND CODIGO_EMPRESA = :CODIGO_EMPRESA AND CODIGO_CLIENTE = :CODIGO_CLIENTE "
        "AND NVL(SEQUENCIAL_ESPECIE_TITULO, 0) = :SEQUENCIAL_ESPECIE_TITULO"));
    q.ParamByName(QStringLiteral("NUMERO_TITULO")).SetAsString(numero);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(o.Empresa);
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(o.Cliente);
    q.ParamByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).SetAsFloat(o.EspecieTitulo);
    q.Open();
    return q.Eof() ? 0 : q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
}

QString candidato(const PartesNumero& p, double empresa)
{
    const int parcela = p.Parcela + 1;
    const QString base = p.Prefixo.trimmed().isEmpty() ? QString::number(parcela) : p.Prefixo;
    QString numero = FormataNumeroTitulo(base, QString(), QString(), empresa, parcela);
    if (!p.Sufixo.isEmpty())
        numero += u'/' + p.Sufixo;
    return numero;
}

bool existeLinha(const QString& sql, const std::vector<std::pair<QString, Variant>>& params)
{
    db::Query q(baseComplementar);
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    q.Open();
    return !q.Eof();
}

db::Database& base()
{
    db::Database* d = db::Database::Find(baseComplementar);
    if (!d)
        throw Exception(QStringLiteral("A base de dados \"Data_Base\" não está aberta."));
    return *d;
}

// What was refused inside the unit of work: the message, shown once the unit is undone.
struct Recusa {
    QString texto;
    ui::MsgDlgType tipo;
};

QString reais(Currency v) { return FormatFloat(QStringLiteral("###,###,##0.00"), v.toDouble()); }

} // namespace

PartesNumero SeparaNumeroTitulo(const QString& numero, const QString& separador)
{
    PartesNumero p;
    QString texto = numero;
    const QString sep = separador.isEmpty() ? QStringLiteral("/") : separador;
    texto.replace(u'/', sep).replace(u'-', sep);
    const QStringList partes = texto.split(sep);
    p.Prefixo = partes.value(0);
    if (partes.size() > 1) {
        QString digitos;
        for (const QChar c : partes[1])
            if (c.isDigit())
                digitos += c;
        p.Parcela = digitos.isEmpty() ? 1 : digitos.toInt();
        if (partes.size() > 2)
            p.Sufixo = partes.mid(2).join(sep);
    }
    return p;
}

QString ProporNumeroTitulo(const TituloOrigem& origem)
{
    QSet<QString> vistos;
    LinhaNumero linha = numeroDoTitulo(origem.Sequencial);
    for (int tentativa = 0; tentativa < LimitePropostas; ++tentativa) {
        const QString numero = candidato(SeparaNumeroTitulo(linha.numero, linha.separador), origem.Empresa);
        if (vistos.contains(numero))
            break;
        vistos.insert(numero);
        const double existente = tituloComNumero(numero, origem);
        if (existente == 0)
            return numero;
        linha = numeroDoTitulo(existente);
    }
    throw Exception(QStringLiteral("Não foi possível propor um número livre para o novo título: informe o número."));
}

DateTime VencimentoProposto(DateTime vencimentoOrigem, DateTime hoje)
{
    return hoje.datePart() > vencimentoOrigem ? hoje.datePart() : vencimentoOrigem;
}

double GeraTituloComplementar(const DadosComplementar& d)
{
    if (!existeLinha(QStringLiteral("SELECT 1 FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                     {{QStringLiteral("BANCO"), d.Banco}})) {
        ui::MessageDlg(QStringLiteral("Banco inválido! Verifique!"), ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    if (!existeLinha(QStringLiteral("SELECT 1 FROM TORKA_FIN.CONTA_CORRENTE C, TORKA_FIN.AGENCIA A "
                                    "WHERE A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
                                    "AND A.CODIGO_BANCO = :BANCO "
                                    "AND C.NUMERO_CONTA = :NUMERO_CONTA"),
                     {{QStringLiteral("BANCO"), d.Banco}, {QStringLiteral("NUMERO_CONTA"), d.NumeroConta}})) {
        ui::MessageDlg(QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"),
                       ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    // The value the clerk confirmed is checked where the title is made: when another
    // workstation received part of the origin meanwhile, nothing is made and the clerk is told.
    std::optional<Recusa> recusa;
    try {
        db::EmUmaTransacao(base(), [&] {
            if (d.ValorMostrado) {
                const Currency agora = ValorDoNovoTitulo(d.Origem, d.Vencimento, d.ValorAtualizado);
                if (agora != *d.ValorMostrado) {
                    recusa = Recusa{QStringLiteral("O valor do título mudou desde que foi mostrado (de %1 para %2): outra "
                                                   "estação registrou um recebimento ou alterou o título. Confira o valor e "
                                                   "grave outra vez.")
                                        .arg(reais(*d.ValorMostrado), reais(agora)),
                                    ui::MsgDlgType::Warning};
                    throw EAbort();
                }
            }
            db::Query q(baseComplementar);
            q.SQL().SetText(QStringLiteral(
                "BEGIN TORKA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber, "
                ":p_numero_titulo, :p_conta_contabil, :p_especie_cobranca, :p_banco, :p_conta_corrente, "
                ":p_data_vencimento, :p_origem_processo, :p_tipo_valor); END;"));
            q.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(d.Origem);
            q.ParamByName(QStringLiteral("p_numero_titulo")).SetAsString(d.NumeroTitulo);
            q.ParamByName(QStringLiteral("p_conta_contabil")).SetAsFloat(d.ContaContabil);
            q.ParamByName(QStringLiteral("p_especie_cobranca")).SetAsFloat(d.EspecieCobranca);
            q.ParamByName(QStringLiteral("p_banco")).SetAsFloat(d.Banco);
            q.ParamByName(QStringLiteral("p_conta_corrente")).SetAsFloat(d.ContaCorrente);
            q.ParamByName(QStringLiteral("p_data_vencimento")).SetAsDateTime(d.Vencimento);
            q.ParamByName(QStringLiteral("p_origem_processo")).SetAsString(d.OrigemProcesso);
            q.ParamByName(QStringLiteral("p_tipo_valor")).SetAsString(d.ValorAtualizado ? QStringLiteral("VT") : QStringLiteral("VA"));
            q.ExecSQL();
        });
    } catch (const EAbort&) {
        if (!recusa)
            throw;
    }
    if (recusa) {
        ui::MessageDlg(recusa->texto, recusa->tipo, ui::mbOK);
        return 0;
    }
    const double gerado = TituloGerado(d.Origem);
    if (gerado != 0)
        ui::MessageDlg(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") + FloatToStr(gerado),
                       ui::MsgDlgType::Information, ui::mbOK);
    return gerado;
}

Currency ValorDoNovoTitulo(double origem, DateTime vencimento, bool atualizado)
{
    db::Query q(baseComplementar);
    q.SQL().SetText(atualizado ? QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:titulo, :data) V FROM DUAL")
                               : QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:titulo) V FROM DUAL"));
    q.ParamByName(QStringLiteral("titulo")).SetAsFloat(origem);
    if (atualizado)
        q.ParamByName(QStringLiteral("data")).SetAsDateTime(vencimento.datePart());
    q.Open();
    return Currency::fromDouble(q.FieldByName(QStringLiteral("V")).AsFloat()).roundTo(2);
}

double TituloGerado(double origem)
{
    db::Query q(baseComplementar);
    q.SQL().SetText(QStringLiteral(
        "SELECT MAX(D.SEQUENCIAL_TITULO_DESTINO) T FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER O, "
        "TORKA_FIN.ITEM_CONVERSAO_RECEBER D WHERE D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO "
        "AND O.SEQUENCIAL_TITULO_ORIGEM = :sequencial_titulo_receber"));
    q.ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(origem);
    q.Open();
    const db::Field& f = q.FieldByName(QStringLiteral("T"));
    return f.IsNull() ? 0 : f.AsFloat();
}

bool DesfazTituloComplementar(double origem)
{
    if (ui::MessageDlg(QStringLiteral("Deseja realmente desfazer a Conversão do Título?"), ui::MsgDlgType::Confirmation,
                       ui::mbYesNo) != ui::mrYes)
        return false;
    // The title undone is the one checked, in the same unit: a boleto stored by another
    // workstation in between keeps it.
    std::optional<Recusa> recusa;
    try {
        db::EmUmaTransacao(base(), [&] {
            const double gerado = TituloGerado(origem);
            if (gerado != 0 && existeLinha(QStringLiteral("SELECT 1 FROM TORKA_FIN.TITULO_RECEBER_BOLETO "
                                                          "WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"),
                                           {{QStringLiteral("sequencial_titulo_receber"), gerado}})) {
                recusa = Recusa{QStringLiteral("Operação não permitida o boleto já foi impresso!"), ui::MsgDlgType::Error};
                throw EAbort();
            }
            db::Query q(baseComplementar);
            q.SQL().SetText(QStringLiteral(
                "BEGIN TORKA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber); END;"));
            q.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(origem);
            q.ExecSQL();
        });
    } catch (const EAbort&) {
        if (!recusa)
            throw;
    }
    if (recusa) {
        ui::MessageDlg(recusa->texto, recusa->tipo, ui::mbOK);
        return false;
    }
    if (TituloGerado(origem) != 0)
        return false;
    ui::MessageDlg(QStringLiteral("Conversão desfeita com sucesso!"), ui::MsgDlgType::Information, ui::mbOK);
    return true;
}

} // namespace torka::boletos::complementar
