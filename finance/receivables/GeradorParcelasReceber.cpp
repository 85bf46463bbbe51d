#include "finance/receivables/GeradorParcelasReceber.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace torka::receivables {

namespace {

// Copied from the title as they are; the key, due dates, number, value and the amounts
// divided with it (kColunasDivididas) are the installment's own; the settlement (write-off
// date, type, user and agent, received value, reopening) and the boleto's bank number are
// left empty. The discount (DESCONTO) is a percentage of the value and is copied.
const char* const kColunasCopiadas[] = {
    "SEQUENCIAL_COBRANCA", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPENHO", "CODIGO_CLIENTE",
    "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_REPRESENTANTE", "CODIGO_EMPRESA", "SEQUENCIAL_TITULO_ANTERIOR",
    "SEQUENCIAL_BORDERO", "DATA_EMISSAO", "DESCONTO", "DATA_DESCONTO", "ORIGEM", "JUSTIFICATIVA",
    "COMISSAO", "TERMO_RESPONSABILIDADE", "DATA_COMISSAO", "NUMERO_COBRANCA",
    "NUMERO_RECNO_DATAFLEX", "SEQUENCIAL_AD", "CODIGO_INDICE", "CODIGO_BANCO", "SEQUENCIAL_CONTA_CORRENTE",
    "BANCO_CORRESPONDENTE", "OBSERVACAO", "DATA_LUCRO_PERDA", "CODIGO_INDICE_LUCRO_PERDA",
    "ID_CONTRATO", "ID_ESPECIE_COBRANCA", "CODIGO_EMPRESA_LOCAL", "CODIGO_CLIENTE_EMITENTE", "CODIGO_OBJETO_CUSTO"};

// The amounts that grow with the value: each installment carries its share of the title's,
// divided as the value is, so the installments together charge and grant what the title
// did. The shares are whole cents, which keeps the interest of a number of days to the
// cent too. The profit-and-loss value is the open value in another index, so it is shared
// too. The daily interest is an amount whatever CALCULO_MORA says (the species' amount a
// day under METODO_C, the value's percentage worked out otherwise), so it is always
// divided; the fine is an amount only under CALCULO_MULTA METODO_C (the value's
// percentage worked out), otherwise a percentage, copied as it is.
enum class Guarda { Valor, Multa };
struct ColunaDividida {
    const char* nome;
    Guarda guarda;  // whether the column is an amount always or by its configuration
};
const ColunaDividida kColunasDivididas[] = {{"MORA_DIARIA", Guarda::Valor},
                                            {"ABATIMENTO", Guarda::Valor},
                                            {"DESPESAS", Guarda::Valor},
                                            {"MULTA", Guarda::Multa},
                                            {"VALOR_LUCRO_PERDA", Guarda::Valor}};

bool metodoC(const char* configuracao)
{
    try {
        return RetornaConfiguracao(QLatin1String(configuracao)).AsString().trimmed().toUpper() == QLatin1String("METODO_C");
    } catch (const std::exception&) {
        return false;
    }
}

// Whether the column holds an amount (divided) rather than a percentage (copied).
bool emValor(Guarda g)
{
    switch (g) {
    case Guarda::Multa: return metodoC("CALCULO_MULTA");
    case Guarda::Valor: break;
    }
    return true;
}

QString sqlInsercaoParcela()
{
    QString colunas = QStringLiteral("SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, NUMERO_TITULO, VALOR, "
                                     "DATA_CRIACAO, USUARIO_CRIACAO");
    QString valores = QStringLiteral(":SEQUENCIAL_TITULO_RECEBER, :DATA_VENCIMENTO, :DATA_VENCIMENTO, :PARCELA, :VALOR, "
                                     "SYSDATE, USER");
    for (const ColunaDividida& c : kColunasDivididas) {
        colunas += QStringLiteral(", ") + QLatin1String(c.nome);
        valores += QStringLiteral(", :") + QLatin1String(c.nome);
    }
    for (const char* c : kColunasCopiadas) {
        colunas += QStringLiteral(", ") + QLatin1String(c);
        valores += QStringLiteral(", ") + QLatin1String(c);
    }
    return QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (%1) SELECT %2 FROM TORKA_FIN.TITULO_RECEBER "
                          "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL")
        .arg(colunas, valores);
}

db::Database& bancoDasParcelas()
{
    db::Database* d = db::Database::Find(QStringLiteral("Data_Base"));
    if (!d)
        throw Exception(QStringLiteral("Data_Base não está conectado."));
    return *d;
}

} // namespace

PartesNumeroTitulo PartesDoNumero(const QString& numeroTitulo, const QString& separador)
{
    PartesNumeroTitulo r;
    if (separador.isEmpty()) {
        r.parcela = numeroTitulo.trimmed();
    } else {
        QString formatado = numeroTitulo;
        formatado.replace(QLatin1Char('/'), separador).replace(QLatin1Char('-'), separador);
        const qsizetype primeiro = formatado.indexOf(separador);
        if (primeiro < 0) {
            r.parcela = formatado.trimmed();
        } else {
            r.prefixo = numeroTitulo.left(primeiro);
            const qsizetype segundo = formatado.indexOf(separador, primeiro + separador.size());
            r.parcela = (segundo < 0 ? formatado.mid(primeiro + separador.size(), 100)
                                     : formatado.mid(primeiro + separador.size(), segundo - primeiro - separador.size()))
                            .trimmed();
        }
    }
    if (r.parcela.isEmpty())
        r.parcela = QStringLiteral("1");
    return r;
}

std::vector<Currency> DivideValor(Currency total, int n)
{
    std::vector<Currency> partes;
    if (n < 1)
        return partes;
    constexpr std::int64_t centavo = Currency::Scale / 100;
    const std::int64_t parte = total.raw() / centavo / n * centavo;
    for (int i = 0; i < n; ++i)
        partes.push_back(Currency::fromRaw(i + 1 < n ? parte : total.raw() - parte * (n - 1)));
    return partes;
}

std::vector<ParcelaGerada> GeraParcelas(const PedidoParcelas& pedido)
{
    std::vector<ParcelaGerada> geradas;
    if (pedido.quantidade < 2)
        return geradas;

    db::Query origem(QStringLiteral("Data_Base"));
    origem.SQL().SetText(QStringLiteral(
        "/*PRG #6085*/ SELECT T.NUMERO_TITULO, T.VALOR, T.CODIGO_EMPRESA, T.SEQUENCIAL_ESPECIE_TITULO, T.DATA_EMISSAO, "
        "T.CODIGO_CLIENTE, T.MORA_DIARIA, T.ABATIMENTO, T.DESPESAS, T.MULTA, T.VALOR_LUCRO_PERDA, P.SEPARADOR_SUFIXO_PARCELA, "
        "CASE WHEN T.DATA_BAIXA IS NOT NULL OR NVL(T.VALOR_RECEBIDO, 0) <> 0 OR NVL(T.VALOR_PAGO, 0) <> 0 "
        "OR T.NUMERO_TITULO_BANCO IS NOT NULL OR T.LINHA_DIGITAVEL_BOLETO IS NOT NULL "
        "OR EXISTS (SELECT 1 FROM TORKA_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) "
        "THEN 1 ELSE 0 END COBRADO FROM TORKA_FIN.TITULO_RECEBER T "
        "LEFT JOIN TORKA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL"));
    origem.ParamByName(QStringLiteral("SEQUENCIAL")).SetValue(pedido.titulo);
    origem.Open();
    if (origem.IsEmpty())
        throw Exception(QStringLiteral("Título a receber %1 não encontrado.").arg(pedido.titulo, 0, 'f', 0));
    // The installments divide the title's value: a title already billed (a boleto or its bank
    // number) or received keeps what the customer was charged or paid, so it is not divided.
    if (origem.FieldValues(QStringLiteral("COBRADO")).AsInteger() != 0)
        throw ETituloRecusado(QStringLiteral("Operação não permitida! O título já tem boleto ou recebimento e o seu valor "
                                             "não pode ser dividido em parcelas."),
                              ui::MsgDlgType::Warning);
    const PartesNumeroTitulo partes = PartesDoNumero(origem.FieldValues(QStringLiteral("NUMERO_TITULO")).AsString(),
                                                     origem.FieldValues(QStringLiteral("SEPARADOR_SUFIXO_PARCELA")).AsString());
    bool ok = false;
    int numero = partes.parcela.toInt(&ok);
    if (!ok)
        numero = 0;  // a number that is not one starts the installments at 1
    const double empresa = origem.FieldValues(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    const std::vector<Currency> valores =
        DivideValor(Currency::fromDouble(origem.FieldValues(QStringLiteral("VALOR")).AsFloat()), pedido.quantidade);
    // Per divided column, the installments' shares (empty when the title has none: a null
    // stays null); the title keeps the first.
    std::vector<std::vector<Currency>> divididas;
    for (const ColunaDividida& c : kColunasDivididas) {
        const db::Field& f = origem.FieldByName(QLatin1String(c.nome));
        if (f.IsNull() || !emValor(c.guarda))
            divididas.emplace_back();
        else
            divididas.push_back(DivideValor(Currency::fromDouble(f.AsFloat()), pedido.quantidade));
    }
    // The column's value for installment i: its share, or the title's own when not divided.
    const auto parteDe = [&](size_t coluna, size_t i) {
        if (divididas[coluna].empty())
            return origem.FieldByName(QLatin1String(kColunasDivididas[coluna].nome)).AsVariant();
        return Variant(divididas[coluna][i].toDouble());
    };

    db::Database& db = bancoDasParcelas();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        LimpaClausulaIn(33);
        db::Query atualiza(QStringLiteral("Data_Base"));
        QString atribuicoes = QStringLiteral("VALOR = :VALOR");
        for (const ColunaDividida& c : kColunasDivididas)
            atribuicoes += QStringLiteral(", %1 = :%1").arg(QLatin1String(c.nome));
        atualiza.SQL().SetText(
            QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET %1 WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL").arg(atribuicoes));
        atualiza.ParamByName(QStringLiteral("VALOR")).SetValue(valores.front().toDouble());
        for (size_t c = 0; c < std::size(kColunasDivididas); ++c)
            atualiza.ParamByName(QLatin1String(kColunasDivididas[c].nome)).SetValue(parteDe(c, 0));
        atualiza.ParamByName(QStringLiteral("SEQUENCIAL")).SetValue(pedido.titulo);
        atualiza.ExecSQL();

        db::Query duplicado(QStringLiteral("Data_Base"));
        duplicado.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) QTDE FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA "
            "AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE AND DATA_EMISSAO = :EMISSAO AND CODIGO_CLIENTE = :CLIENTE"));
        db::Query insere(QStringLiteral("Data_Base"));
        insere.SQL().SetText(QStringLiteral("/*PRG #6085*/ ") + sqlInsercaoParcela());

        DateTime vencimento = pedido.vencimentoBase;
        for (int i = 1; i < pedido.quantidade; ++i) {
            if (pedido.intervalo == IntervaloParcelas::ProjecaoDias)
                vencimento = vencimento + pedido.dias;
            ParcelaGerada p;
            p.chave = ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_TITULO_RECEBER"));
            p.numero = FormataNumeroTitulo(partes.prefixo, QString(), QString(), empresa, ++numero);
            p.vencimento = vencimento;
            p.valor = valores[static_cast<size_t>(i)];

            duplicado.Close();
            duplicado.ParamByName(QStringLiteral("NUMERO")).SetValue(p.numero);
            duplicado.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
            duplicado.ParamByName(QStringLiteral("ESPECIE")).SetValue(origem.FieldValues(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")));
            duplicado.ParamByName(QStringLiteral("EMISSAO")).SetValue(origem.FieldValues(QStringLiteral("DATA_EMISSAO")));
            duplicado.ParamByName(QStringLiteral("CLIENTE")).SetValue(origem.FieldValues(QStringLiteral("CODIGO_CLIENTE")));
            duplicado.Open();
            if (duplicado.FieldValues(QStringLiteral("QTDE")).AsInteger() > 0)
                throw ETituloRecusado(QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número, "
                                                     "cliente, data emissão, espécie e empresa!"),
                                      ui::MsgDlgType::Warning);
            InsereClausulaIn(33, p.chave);
            insere.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(p.chave);
            insere.ParamByName(QStringLiteral("DATA_VENCIMENTO")).SetValue(p.vencimento);
            insere.ParamByName(QStringLiteral("PARCELA")).SetValue(p.numero);
            insere.ParamByName(QStringLiteral("VALOR")).SetValue(p.valor.toDouble());
            for (size_t c = 0; c < std::size(kColunasDivididas); ++c)
                insere.ParamByName(QLatin1String(kColunasDivididas[c].nome)).SetValue(parteDe(c, static_cast<size_t>(i)));
            insere.ParamByName(QStringLiteral("SEQUENCIAL")).SetValue(pedido.titulo);
            insere.ExecSQL();
            geradas.push_back(p);
        }
        if (propria)
            db.Commit();
    } catch (...) {
        if (propria)
            db.Rollback();
        throw;
    }
    return geradas;
}

} // namespace torka::receivables
