#include "finance/boletos/registration/U_PlugBoletoJson.h"

#include "finance/boletos/registration/FMXUtils.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <optional>

namespace torka::plugboleto {

namespace {

QString doisDigitos(int n) { return QString::number(n).rightJustified(2, u'0'); }

QString decimalFixo(double valor)
{
    QString texto = QString::number(valor, 'g', 15);
    return texto.replace(u'.', u',');
}

// "0,00" with the integer part in groups of three ("1.234,50") or not ("1234,50").
QString comDuasCasas(double valor, bool milhares)
{
    const QString texto = QString::number(RoundHalfUp(valor, 2), 'f', 2);
    const bool negativo = texto.startsWith(u'-');
    QString inteiro = texto.mid(negativo ? 1 : 0, texto.size() - 3 - (negativo ? 1 : 0));
    if (milhares)
        for (qsizetype at = inteiro.size() - 3; at > 0; at -= 3)
            inteiro.insert(at, u'.');
    const bool zero = texto.mid(negativo ? 1 : 0) == QLatin1String("0.00");
    return (negativo && !zero ? QStringLiteral("-") : QString()) + inteiro + u',' + texto.right(2);
}

bool ehFracionario(const db::Field& f)
{
    return f.DataType() == db::FieldType::Float || f.DataType() == db::FieldType::Currency;
}

bool textoVerdadeiro(const QString& t)
{
    return t.startsWith(u'T') || t.startsWith(u't') || t.startsWith(u'Y') || t.startsWith(u'y');
}

QString dataComHifens(const DateParts& p)
{
    return doisDigitos(p.day) + u'-' + doisDigitos(p.month) + u'-' + QString::number(p.year).rightJustified(4, u'0');
}

QJsonValue padraoDoTipo(TJSONTipoCampo tipo)
{
    switch (tipo) {
    case TJSONTipoCampo::tpString:
        return QString();
    case TJSONTipoCampo::tpBoolean:
        return false;
    case TJSONTipoCampo::tpDate:
    case TJSONTipoCampo::tpDateTime:
        return QJsonValue::Null;
    default:
        return 0;
    }
}

// One look-up of a placeholder: the first column of the first row, empty without one.
// A failing look-up leaves the text as it was (nullopt).
std::optional<QString> consulta(const QString& sql, double titulo)
{
    try {
        db::Query q;
        q.SQL().SetText(sql);
        q.ParamByName(QStringLiteral("TITULO")).SetAsFloat(titulo);
        q.Open();
        return q.IsEmpty() ? QString() : TextoFixoDoCampo(q.Fields(0));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void trocaPorConsulta(QString& texto, const QString& marcador, const QString& sql, double titulo)
{
    if (!texto.contains(marcador))
        return;
    if (const auto valor = consulta(sql, titulo))
        texto.replace(marcador, *valor);
}

double valorDe(const db::Dataset& linha, const QString& coluna, bool& tem)
{
    const db::Field* f = linha.FindField(coluna);
    tem = f != nullptr;
    return f ? f->AsFloat() : 0.0;
}

QString observacaoComMarcadores(const db::Dataset& linha, QString texto)
{
    const db::Field* campoTitulo = linha.FindField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    const double titulo = campoTitulo ? campoTitulo->AsFloat() : 0.0;
    trocaPorConsulta(texto, QStringLiteral("<numero nota>"),
                     QStringLiteral("SELECT NS.NOTA_SAIDA FROM TORKA_MAT.NOTA_SAIDA NS, "
                                    "TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                    "WHERE R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
                                    "AND R.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                     titulo);
    trocaPorConsulta(texto, QStringLiteral("<numero pedido>"),
                     QStringLiteral("SELECT P.NUMERO_PEDIDO FROM TORKA_VEN.PEDIDO P, "
                                    "TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                    "WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                                    "AND R.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                     titulo);
    trocaPorConsulta(texto, QStringLiteral("<codigo cliente>"),
                     QStringLiteral("SELECT CODIGO_CLIENTE FROM TORKA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                     titulo);
    trocaPorConsulta(texto, QStringLiteral("<codigo agente>"),
                     QStringLiteral("SELECT CODIGO_REPRESENTANTE FROM TORKA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                     titulo);
    bool tem = false;
    const double abatimento = valorDe(linha, QStringLiteral("DESCONTO_ABATIMENTO"), tem);
    if (tem)
        texto.replace(QStringLiteral("<valor abatimento>"),
                      abatimento > 0 ? QStringLiteral(" Conceder Abatimento de R$") + comDuasCasas(abatimento, true) +
                                           QStringLiteral(" sobre o Valor do Título")
                                     : QString());
    const double multa = valorDe(linha, QStringLiteral("VALOR_MULTA"), tem);
    if (tem)
        texto.replace(QStringLiteral("<valor_multa>"), comDuasCasas(multa, false));
    const double dias = valorDe(linha, QStringLiteral("DIAS_PROTESTO"), tem);
    if (tem)
        texto.replace(QStringLiteral("<dias protesto>"),
                      dias > 0 ? QStringLiteral("Sujeito a Protesto após ") + decimalFixo(dias) +
                                     QStringLiteral(" dias do Vencimento")
                               : QString());
    return texto;
}

// The master-detail rule of a query over the titles: each parameter named as a
// column of the title row takes that column's value.
void parametrosDaLinha(db::Dataset& dados, const db::Dataset& linha)
{
    auto* query = dynamic_cast<db::Query*>(&dados);
    if (!query)
        return;
    for (int i = 0; i < query->Params().Count(); ++i) {
        db::Param& p = query->Params()[i];
        if (const db::Field* f = linha.FindField(p.Name()))
            p.SetValue(f->Value());
    }
}

} // namespace

QString ValorMonetarioFixo(double valor) { return comDuasCasas(valor, true); }

QString TextoFixoDoCampo(const db::Field& campo)
{
    if (campo.IsNull())
        return {};
    switch (campo.DataType()) {
    case db::FieldType::Date:
    case db::FieldType::DateTime: {
        const DateParts p = campo.AsDateTime().decode();
        QString texto = doisDigitos(p.day) + u'/' + doisDigitos(p.month) + u'/' +
                        QString::number(p.year).rightJustified(4, u'0');
        if (p.hour || p.minute || p.second)
            texto += u' ' + doisDigitos(p.hour) + u':' + doisDigitos(p.minute) + u':' + doisDigitos(p.second);
        return texto;
    }
    case db::FieldType::Time: {
        const DateParts p = campo.AsDateTime().decode();
        return doisDigitos(p.hour) + u':' + doisDigitos(p.minute) + u':' + doisDigitos(p.second);
    }
    case db::FieldType::Float:
    case db::FieldType::Currency:
        return decimalFixo(campo.AsFloat());
    case db::FieldType::Boolean:
        return campo.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return campo.AsString();
    }
}

std::optional<QJsonValue> ValorDoCampo(const db::Dataset& linha, const TDeDadosParaJSON& entrada)
{
    const TJSONTipoCampo tipo = entrada.TipoDoCampoJSON();
    const db::Field* f = entrada.NomeColunaDataSet().isEmpty() ? nullptr : linha.FindField(entrada.NomeColunaDataSet());
    if (!f)
        return padraoDoTipo(tipo);
    switch (tipo) {
    case TJSONTipoCampo::tpString: {
        QString texto = TextoFixoDoCampo(*f);
        return texto.replace(u'Á', u'A');
    }
    case TJSONTipoCampo::tpNumeric:
        if (ehFracionario(*f))
            return TextoFixoDoCampo(*f);
        if (f->DataType() == db::FieldType::Integer)
            return static_cast<qint64>(f->AsLargeInt());
        return std::nullopt;
    case TJSONTipoCampo::tpInteger:
        return static_cast<qint64>(f->AsLargeInt());
    case TJSONTipoCampo::tpBoolean:
        if (f->DataType() == db::FieldType::String || f->DataType() == db::FieldType::Memo)
            return textoVerdadeiro(f->AsString());
        return f->AsBoolean();
    case TJSONTipoCampo::tpDate:
        if (TextoFixoDoCampo(*f).trimmed().isEmpty())
            return QJsonValue::Null;
        return dataComHifens(f->AsDateTime().decode());
    case TJSONTipoCampo::tpDateTime: {
        if (TextoFixoDoCampo(*f).trimmed().isEmpty())
            return QJsonValue::Null;
        const DateParts p = f->AsDateTime().decode();
        return dataComHifens(p) + u'T' + doisDigitos(p.hour) + u':' + doisDigitos(p.minute) + u':' +
               doisDigitos(p.second) + u'.' + QString::number(p.millisecond).rightJustified(3, u'0');
    }
    case TJSONTipoCampo::tpMoney:
        if (!ehFracionario(*f))
            return std::nullopt;
        return comDuasCasas(f->AsFloat(), true);
    }
    return std::nullopt;
}

QStringList MensagensDaObservacao(QString observacao)
{
    QStringList mensagens;
    if (observacao.trimmed().isEmpty())
        return mensagens;
    observacao.remove(u'\r').remove(u'\n');
    for (int n = 0; n < 8; ++n) {
        const qsizetype ponto = observacao.indexOf(u'.');
        if (ponto < 0)
            break;
        mensagens.append(TFMXUtils::RemoveAcento(observacao.left(ponto + 1).trimmed().left(70)));
        observacao.remove(0, ponto + 1);
    }
    return mensagens;
}

ObjetoJson MontaBoleto(db::Dataset& titulos, const ListaCampos& lista, db::Dataset* dados)
{
    ObjetoJson objeto;
    for (const TDeDadosParaJSON& entrada : lista)
        if (const auto valor = ValorDoCampo(titulos, entrada))
            objeto.Add(entrada.NomeColunaAPI(), *valor);
    if (dados) {
        dados->Close();
        parametrosDaLinha(*dados, titulos);
        dados->Open();
        const QString observacao = dados->IsEmpty() ? QString()
                                                    : dados->FieldByName(QStringLiteral("OBSERVACAO_BOLETO")).AsString();
        const QStringList mensagens = MensagensDaObservacao(observacaoComMarcadores(titulos, observacao));
        for (int n = 0; n < mensagens.size(); ++n)
            if (!mensagens[n].isEmpty())
                objeto.Add(QStringLiteral("TituloMensagem%1").arg(n + 1, 2, 10, QLatin1Char('0')), QJsonValue(mensagens[n]));
    }
    return objeto;
}

std::vector<ObjetoJson> MontaBoletos(db::Dataset& titulos, const ListaCampos& lista, db::Dataset* dados)
{
    std::vector<ObjetoJson> boletos;
    titulos.First();
    while (!titulos.Eof()) {
        boletos.push_back(MontaBoleto(titulos, lista, dados));
        titulos.Next();
    }
    return boletos;
}

QString MontaJSONBoletos(db::Dataset* titulos, const ListaCampos& lista, db::Dataset* dados)
{
    if (!titulos)
        return {};
    return QString::fromUtf8(TextoLista(MontaBoletos(*titulos, lista, dados)));
}

QString MontaJSONImpressao(db::Dataset* dados, const ListaCampos& lista, const QStringList& ids)
{
    if (!dados)
        return {};
    ObjetoJson objeto;
    for (const TDeDadosParaJSON& entrada : lista)
        if (const auto valor = ValorDoCampo(*dados, entrada))
            objeto.Add(entrada.NomeColunaAPI(), *valor);
    std::vector<ValorJson> boletos;
    for (const QString& id : ids) {
        const QString limpo = TFMXUtils::ReplaceCommaText(id);
        // An id that is a number for the JSON reader is sent as one.
        const QByteArray texto = limpo.trimmed().toUtf8();
        const QJsonDocument numero = QJsonDocument::fromJson("[" + texto + "]");
        const bool ehNumero = numero.isArray() && numero.array().size() == 1 && numero.array().at(0).isDouble();
        boletos.push_back(ehNumero ? ValorJson::NumeroComoTexto(texto) : ValorJson(QJsonValue(limpo)));
    }
    objeto.Add(QStringLiteral("Boletos"), ValorJson::Lista(std::move(boletos)));
    return QString::fromUtf8(objeto.Texto());
}

} // namespace torka::plugboleto
