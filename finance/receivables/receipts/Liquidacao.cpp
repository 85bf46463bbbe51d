#include "finance/receivables/receipts/Liquidacao.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"

#include <QStringList>
#include <algorithm>

namespace torka::receivables::receipts {

const char* const kSqlTitulosAbertos = R"SQL(SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL,
       T.NUMERO_TITULO, T.CODIGO_CLIENTE, T.CODIGO_REPRESENTANTE, T.DATA_VENCIMENTO, T.VALOR,
       T.DATA_DESCONTO, NVL(T.DESCONTO, 0) DESCONTO, NVL(T.ABATIMENTO, 0) ABATIMENTO,
       S.CODIGO_ESPECIE, C.RAZAO_SOCIAL DESCRICAO,
       TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ABERTO,
       TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO,
       TORKA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(T.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,
       TORKA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(T.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,
       (SELECT NVL(SUM(NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0)), 0) FROM TORKA_FIN.RECEBIMENTO_FATURA R
         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
     + (SELECT NVL(SUM(NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0)), 0) FROM TORKA_FIN.RECEBIMENTO_TITULO R
         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
     + (SELECT NVL(SUM(NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0)), 0) FROM TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE R
         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) DESCONTOS_CONCEDIDOS
  FROM TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.ESPECIE_TITULO S, TORKA_FIN.CLIENTE C
 WHERE T.SEQUENCIAL_ESPECIE_TITULO = S.SEQUENCIAL_ESPECIE_TITULO(+)
   AND T.CODIGO_CLIENTE = C.CODIGO_CLIENTE(+)
   AND T.DATA_BAIXA IS NULL
   AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)
   AND T.CODIGO_EMPRESA_LOCAL = DECODE(:LOCAL, 0, T.CODIGO_EMPRESA_LOCAL, :LOCAL)
   AND TORKA.PERMISSAO_EMPRESA(T.CODIGO_EMPRESA) = 1
)SQL";

namespace {

Currency dinheiro(const db::Query& q, const char* campo)
{
    const db::Field& f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? Currency() : Currency::fromDouble(f.AsFloat()).roundTo(2);
}

std::optional<double> chave(const db::Query& q, const QString& campo)
{
    const db::Field& f = q.FieldByName(campo);
    if (f.IsNull() || f.AsFloat() == 0)
        return std::nullopt;
    return f.AsFloat();
}

bool sim(const db::Query& q, const QString& campo)
{
    const db::Field& f = q.FieldByName(campo);
    return !f.IsNull() && f.AsInteger() == 1;
}

const char* const kNomesSlot[] = {"Acrescimo1", "Acrescimo2", "Desconto1", "Desconto2"};

} // namespace

TituloAberto LeTituloAberto(const db::Query& q, const QDate& dataBase)
{
    TituloAberto t;
    t.titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    t.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    t.empresaLocal = q.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsInteger();
    t.numeroTitulo = q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    t.valorAberto = dinheiro(q, "VALOR_ABERTO");
    t.valorAtualizado = dinheiro(q, "VALOR_ATUALIZADO");
    t.valorMulta = dinheiro(q, "VALOR_MULTA");
    t.valorMora = dinheiro(q, "VALOR_MORA");
    const db::Field& vencimento = q.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    if (!vencimento.IsNull())
        t.diasAtraso = std::max<qint64>(0, vencimento.AsDateTime().toQDate().daysTo(dataBase));
    const db::Field& dataDesconto = q.FieldByName(QStringLiteral("DATA_DESCONTO"));
    if (!dataDesconto.IsNull())
        t.dataDesconto = dataDesconto.AsDateTime().toQDate();
    t.descontoPercentual = q.FieldByName(QStringLiteral("DESCONTO")).AsFloat();
    // The rebate is granted once: what the title's receipts already gave as discounts
    // is no longer to be given.
    t.abatimento = std::max(Currency(), dinheiro(q, "ABATIMENTO") - dinheiro(q, "DESCONTOS_CONCEDIDOS"));
    return t;
}

std::optional<TituloAberto> TituloAbertoPorChave(double titulo, const QDate& dataBase)
{
    Comando c(QString::fromUtf8(kSqlTitulosAbertos) + QStringLiteral("   AND T.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    db::Query& q = c.dia(QStringLiteral("DATA_BASE"), DateTime::fromQDate(dataBase))
                       .numero(QStringLiteral("EMPRESA"), 0.0)
                       .numero(QStringLiteral("LOCAL"), 0.0)
                       .numero(QStringLiteral("TITULO"), titulo)
                       .abre();
    if (q.IsEmpty())
        return std::nullopt;
    return LeTituloAberto(q, dataBase);
}

std::optional<ParametrosRecebimento> LeParametros(int empresa)
{
    Comando c(QStringLiteral("SELECT * FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    db::Query& q = c.numero(QStringLiteral("EMPRESA"), empresa).abre();
    if (q.IsEmpty())
        return std::nullopt;
    ParametrosRecebimento p;
    const char* const colunas[] = {"REC_ACRESCIMO1", "REC_ACRESCIMO2", "REC_DESCONTO1", "REC_DESCONTO2"};
    for (int i = 0; i < 4; ++i) {
        p.contas[i] = chave(q, QString::fromLatin1(colunas[i]));
        const QString base = QStringLiteral("REC_") + QString::fromLatin1(kNomesSlot[i]).toUpper();
        p.permiteValor[i] = sim(q, base + QStringLiteral("_PERMITE_VALOR"));
        p.permiteConta[i] = sim(q, base + QStringLiteral("_PERMITE_CONTA"));
    }
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        p.acrescimoMulta[i] = sim(q, QStringLiteral("REC_ACRESCIMO%1_MULTA").arg(n));
        p.acrescimoMora[i] = sim(q, QStringLiteral("REC_ACRESCIMO%1_MORA").arg(n));
        p.descontoAte[i] = sim(q, QStringLiteral("REC_DESCONTO%1_DESCONTO_ATE").arg(n));
        p.descontoAbatimento[i] = sim(q, QStringLiteral("REC_DESCONTO%1_ABATIMENTO").arg(n));
    }
    return p;
}

namespace {

// An amount's share for a part of what is to be received, to the cent; the whole amount
// for the whole (or more).
Currency partePara(Currency total, Currency parte, Currency todo)
{
    if (todo <= Currency() || parte >= todo)
        return total;
    if (parte <= Currency())
        return Currency();
    return (total * parte / todo).roundTo(2);
}

bool algumSlot(const bool (&flags)[2]) { return flags[0] || flags[1]; }

} // namespace

Currency AReceber(const TituloAberto& t, const ParametrosRecebimento& p)
{
    if (algumSlot(p.descontoAbatimento))
        return t.valorAberto;
    return std::max(Currency(), t.valorAberto - t.abatimento);
}

LinhaRecebimento LinhaDaParte(const TituloAberto& t, const ParametrosRecebimento& p, const QDate& dataBase, int tipoBaixa,
                              const ParteRecebida& parte)
{
    LinhaRecebimento l;
    l.titulo = t.titulo;
    l.tipoBaixa = tipoBaixa;
    l.empresa = t.empresa;
    l.empresaLocal = t.empresaLocal;
    l.numeroTitulo = t.numeroTitulo;
    l.data = DateTime::fromQDate(dataBase);
    for (int i = 0; i < 4; ++i)
        l.contas[i] = p.contas[i];
    const Currency todo = AReceber(t, p);
    const bool noPrazo = t.dataDesconto && dataBase <= *t.dataDesconto;
    const bool comDesconto = noPrazo && algumSlot(p.descontoAte);
    const bool comAbatimento = algumSlot(p.descontoAbatimento);
    const Currency multa = t.diasAtraso > 0 && algumSlot(p.acrescimoMulta) ? t.valorMulta : Currency();
    const Currency mora = t.diasAtraso > 0 && algumSlot(p.acrescimoMora) ? t.valorMora : Currency();
    switch (parte.tipo) {
    case ParteRecebida::Tudo: l.bruto = todo; break;
    case ParteRecebida::Bruto: l.bruto = std::max(Currency(), parte.valor); break;
    case ParteRecebida::Liquido: {
        // net = gross + gross × (fine + interest) / to receive − gross × discount % − rebate,
        // solved for the gross; the net stays as typed and the gross follows it by the value
        // rule.
        const Currency abatimento = comAbatimento ? t.abatimento : Currency();
        const Currency desconto =
            comDesconto ? todo * Currency::fromDouble(t.descontoPercentual) / Currency::fromInt(100) : Currency();
        const Currency divisor = todo + multa + mora - desconto;
        l.bruto = todo > Currency() && divisor > Currency() ? ((parte.valor + abatimento) * todo / divisor).roundTo(2) : todo;
        l.bruto = std::min(std::max(Currency(), l.bruto), todo);
        break;
    }
    }
    // A fine or interest flagged in both slots goes into the first only, and so do the
    // discount and the rebate: each is granted or charged once. A part of the title bears
    // its share of the fine and the interest; the rebate is granted whole, up to the part.
    bool multaCobrada = false, moraCobrada = false, descontoDado = false, abatimentoDado = false;
    for (int i = 0; i < 2; ++i) {
        Currency& acrescimo = l.valores[i];
        if (p.acrescimoMulta[i] && !multaCobrada) {
            acrescimo += partePara(multa, l.bruto, todo);
            multaCobrada = true;
        }
        if (p.acrescimoMora[i] && !moraCobrada) {
            acrescimo += partePara(mora, l.bruto, todo);
            moraCobrada = true;
        }
        Currency& desconto = l.valores[2 + i];
        if (noPrazo && p.descontoAte[i] && !descontoDado) {
            desconto += (l.bruto * Currency::fromDouble(t.descontoPercentual) / Currency::fromInt(100)).roundTo(2);
            descontoDado = true;
        }
        if (p.descontoAbatimento[i] && !abatimentoDado) {
            desconto += std::min(t.abatimento, l.bruto);
            abatimentoDado = true;
        }
    }
    if (parte.tipo == ParteRecebida::Liquido) {
        l.liquido = parte.valor;
        AtualizaValor(l, false);
    } else {
        AtualizaValor(l, true);
    }
    return l;
}

LinhaRecebimento LinhaPadrao(const TituloAberto& t, const ParametrosRecebimento& p, const QDate& dataBase, int tipoBaixa)
{
    return LinhaDaParte(t, p, dataBase, tipoBaixa, {});
}

std::optional<LinhaRecebimento> RecalculaParte(const LinhaRecebimento& linha, int empresaLiquidacao,
                                               const ParteRecebida& parte)
{
    const QDate dia = linha.data.toQDate();
    const auto aberto = TituloAbertoPorChave(linha.titulo, dia);
    const auto parametros = LeParametros(empresaLiquidacao);
    if (!aberto || !parametros)
        return std::nullopt;
    LinhaRecebimento l = LinhaDaParte(*aberto, *parametros, dia, linha.tipoBaixa, parte);
    // What the user chose beyond the amounts stays.
    for (int i = 0; i < 4; ++i)
        l.contas[i] = linha.contas[i];
    l.data = linha.data;
    l.observacao = linha.observacao;
    l.cliente = linha.cliente;
    l.representante = linha.representante;
    l.empenho = linha.empenho;
    l.indice = linha.indice;
    l.especieCobranca = linha.especieCobranca;
    l.codigoEspecie = linha.codigoEspecie;
    return l;
}

std::optional<double> ContaPorCodigo(const QString& codigo, int empresa)
{
    bool numero = false;
    const double conta = codigo.trimmed().toDouble(&numero);
    if (!numero || conta == 0)
        return std::nullopt;
    Comando c(QStringLiteral("SELECT CODIGO_CONTA_CONTABIL FROM TORKA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA "
                             "AND (CODIGO_EMPRESA = :EMPRESA OR CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA "
                             "FROM TORKA_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                             "ORDER BY CODIGO_CONTA_CONTABIL"));
    db::Query& q = c.numero(QStringLiteral("CONTA"), conta).numero(QStringLiteral("EMPRESA"), empresa).abre();
    if (q.IsEmpty())
        return std::nullopt;
    return q.Fields(0).AsFloat();
}

std::pair<QString, QString> CodigoDaConta(const std::optional<double>& conta)
{
    if (!conta)
        return {};
    Comando c(QStringLiteral("SELECT CONTA, DESCRICAO FROM TORKA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = :CHAVE"));
    db::Query& q = c.numero(QStringLiteral("CHAVE"), *conta).abre();
    if (q.IsEmpty())
        return {};
    return {q.Fields(0).AsString(), q.Fields(1).AsString()};
}

QString FaltaConta(const LinhaRecebimento& linha)
{
    const char* const mensagens[] = {"Falta Conta Acréscimo 1 !", "Falta Conta Acréscimo 2 !",
                                     "Falta Conta Desconto 1 !", "Falta Conta Desconto 2 !"};
    for (int i = 0; i < 4; ++i)
        if (linha.valores[i] > Currency() && !(linha.contas[i] && *linha.contas[i] != 0))
            return QString::fromUtf8(mensagens[i]);
    return {};
}

namespace work {

void Esvazia() { Comando(QStringLiteral("DELETE FROM WORK_RECEBIMENTO")).executa(); }

void Insere(const LinhaRecebimento& l)
{
    Comando c(QStringLiteral(
        "INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER, "
        "CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, "
        "DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO) VALUES (1, 1, :TITULO, "
        ":CONTA_ACRESCIMO1, :TIPO, :BRUTO, :LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, "
        ":CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2, :OBSERVACAO)"));
    PreencheValores(c, l);
    c.executa();
}

void Altera(const LinhaRecebimento& l)
{
    Comando c(QStringLiteral(
        "UPDATE WORK_RECEBIMENTO SET CODIGO_TIPO_BAIXA = :TIPO, VALOR_BRUTO = :BRUTO, VALOR_LIQUIDO = :LIQUIDO, "
        "ACRESCIMO1 = :ACRESCIMO1, ACRESCIMO2 = :ACRESCIMO2, DESCONTO1 = :DESCONTO1, DESCONTO2 = :DESCONTO2, "
        "CONTA_ACRESCIMO1 = :CONTA_ACRESCIMO1, CONTA_ACRESCIMO2 = :CONTA_ACRESCIMO2, CONTA_DESCONTO1 = :CONTA_DESCONTO1, "
        "CONTA_DESCONTO2 = :CONTA_DESCONTO2, DATA = :DATA, OBSERVACAO = :OBSERVACAO "
        "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    PreencheValores(c, l);
    c.executa();
}

void Exclui(double titulo)
{
    Comando(QStringLiteral("DELETE FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"))
        .numero(QStringLiteral("TITULO"), titulo)
        .executa();
}

std::vector<LinhaRecebimento> Linhas()
{
    Comando c(QStringLiteral(
        "SELECT W.*, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_CLIENTE, T.CODIGO_REPRESENTANTE, "
        "       T.CODIGO_EMPENHO, T.CODIGO_INDICE, T.ID_ESPECIE_COBRANCA, T.NUMERO_TITULO, S.CODIGO_ESPECIE "
        "  FROM WORK_RECEBIMENTO W, TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.ESPECIE_TITULO S "
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER "
        "   AND T.SEQUENCIAL_ESPECIE_TITULO = S.SEQUENCIAL_ESPECIE_TITULO(+) "
        " ORDER BY W.SEQUENCIAL_TITULO_RECEBER"));
    db::Query& q = c.abre();
    std::vector<LinhaRecebimento> linhas;
    for (; !q.Eof(); q.Next()) {
        LinhaRecebimento l;
        l.titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
        l.tipoBaixa = q.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).AsInteger();
        l.bruto = dinheiro(q, "VALOR_BRUTO");
        l.liquido = dinheiro(q, "VALOR_LIQUIDO");
        for (int i = 0; i < 4; ++i) {
            l.valores[i] = dinheiro(q, kColunasValor[i]);
            l.contas[i] = chave(q, QString::fromLatin1(kColunasConta[i]));
        }
        l.data = q.FieldByName(QStringLiteral("DATA")).AsDateTime();
        l.observacao = q.FieldByName(QStringLiteral("OBSERVACAO")).AsString();
        l.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
        l.empresaLocal = q.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsInteger();
        l.cliente = q.FieldValues(QStringLiteral("CODIGO_CLIENTE"));
        l.representante = q.FieldValues(QStringLiteral("CODIGO_REPRESENTANTE"));
        l.empenho = q.FieldValues(QStringLiteral("CODIGO_EMPENHO"));
        l.indice = q.FieldValues(QStringLiteral("CODIGO_INDICE"));
        l.especieCobranca = q.FieldValues(QStringLiteral("ID_ESPECIE_COBRANCA"));
        l.numeroTitulo = q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
        l.codigoEspecie = q.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString();
        linhas.push_back(l);
    }
    return linhas;
}

} // namespace work

QString VerificaEspecies(int tipoBaixa, const std::vector<double>& titulos)
{
    LimpaClausulaIn(1);
    for (double t : titulos)
        InsereClausulaIn(1, Variant(t));
    Comando c(QStringLiteral(
        "SELECT DISTINCT TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO "
        "  FROM TORKA_FIN.TITULO_RECEBER TR, TORKA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA TB "
        " WHERE TR.ID_ESPECIE_COBRANCA = TB.ID_ESPECIE_COBRANCA "
        "   AND TB.CODIGO_TIPO_BAIXA = :TIPO "
        "   AND TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1) "
        " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER"));
    db::Query& q = c.numero(QStringLiteral("TIPO"), tipoBaixa).abre();
    QStringList numeros;
    for (; !q.Eof(); q.Next())
        numeros << q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    if (numeros.isEmpty())
        return {};
    return QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): ") +
           numeros.join(QStringLiteral(", ")) + QStringLiteral("!");
}

std::vector<LinhaRecebimento> PreparaLiquidacao(const TipoBaixaLido& tipo, const std::vector<double>& titulos,
                                                int empresaLiquidacao, const QDate& dataBase)
{
    if (!tipo.tipo)
        throw ERecebimentoRecusado(MensagemTipoInvalido(), ui::MsgDlgType::Information);
    work::Esvazia();
    if (titulos.empty())
        throw ERecebimentoRecusado(QStringLiteral("Nenhum título selecionado !"), ui::MsgDlgType::Information);
    if (!tipo.tipo->variosTitulos && titulos.size() > 1)
        throw ERecebimentoRecusado(QStringLiteral("Este tipo de baixa liquida um título por vez !"),
                                   ui::MsgDlgType::Information);
    const QString especies = VerificaEspecies(tipo.codigo, titulos);
    if (!especies.isEmpty())
        throw ERecebimentoRecusado(especies, ui::MsgDlgType::Information);
    const auto parametros = LeParametros(empresaLiquidacao);
    if (!parametros)
        throw ERecebimentoRecusado(QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"),
                                   ui::MsgDlgType::Warning);
    std::vector<LinhaRecebimento> linhas;
    for (double t : titulos) {
        const auto aberto = TituloAbertoPorChave(t, dataBase);
        if (!aberto)
            throw ERecebimentoRecusado(QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"),
                                       ui::MsgDlgType::Error);
        linhas.push_back(LinhaPadrao(*aberto, *parametros, dataBase, tipo.codigo));
        work::Insere(linhas.back());
    }
    return work::Linhas();
}

LinhaRecebimento LinhaDevolucaoIntegral(LinhaRecebimento linha)
{
    linha.bruto = linha.liquido = Currency();
    for (int i = 0; i < 4; ++i) {
        linha.valores[i] = Currency();
        linha.contas[i].reset();
    }
    return linha;
}

int ClientesDaLiquidacao()
{
    Comando c(QStringLiteral("SELECT COUNT(DISTINCT NVL(T.CODIGO_CLIENTE, -1)) FROM WORK_RECEBIMENTO W, "
                             "TORKA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"));
    return c.abre().Fields(0).AsInteger();
}

namespace {

// What the receipts of a title received of its value: the net of each less its
// surcharges, over every kind of receipt (the tables ATUALIZA_BAIXA reads).
const char* const kRecebidoDoTitulo = R"SQL(SELECT NVL(SUM(NVL(VALOR_LIQUIDO, 0) - NVL(ACRESCIMO1, 0) - NVL(ACRESCIMO2, 0)), 0)
  FROM (SELECT VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2 FROM TORKA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO
        UNION ALL
        SELECT VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2 FROM TORKA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO
        UNION ALL
        SELECT VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2 FROM TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO)
)SQL";

QString reais(Currency valor) { return FormatCurr(QStringLiteral("#,##0.00"), valor); }

} // namespace

void ExigeTituloAberto(const LinhaRecebimento& l)
{
    Comando c(QStringLiteral("SELECT NUMERO_TITULO, DATA_BAIXA, VALOR, NVL(ABATIMENTO, 0) ABATIMENTO "
                             "FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    db::Query& q = c.numero(QStringLiteral("TITULO"), l.titulo).abre();
    if (q.IsEmpty() || !q.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull())
        throw ERecebimentoRecusado(QStringLiteral("O título %1 já está liquidado !")
                                       .arg(q.IsEmpty() ? QString::number(l.titulo, 'f', 0)
                                                        : q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString()),
                                   ui::MsgDlgType::Error);
    // The cash a title takes is its value less its rebate, with the fine and the
    // interest each receipt charges on top: what this receipt receives of the
    // value (its net less its surcharges) must fit what is left of it.
    const Currency valor = dinheiro(q, "VALOR");
    const Currency abatimento = dinheiro(q, "ABATIMENTO");
    Comando r(QString::fromUtf8(kRecebidoDoTitulo));
    const Currency recebido =
        Currency::fromDouble(r.numero(QStringLiteral("TITULO"), l.titulo).abre().Fields(0).AsFloat()).roundTo(2);
    const Currency saldo = valor - abatimento - recebido;
    const Currency esteRecebimento = l.liquido - l.acrescimos();
    if (esteRecebimento > saldo)
        throw ERecebimentoRecusado(
            QStringLiteral("O recebimento do título %1 passa o seu saldo: recebe %2 além de multa e juros, e o saldo é %3 "
                           "(valor %4, abatimento %5, já recebido %6)!")
                .arg(q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(), reais(esteRecebimento),
                     reais(std::max(saldo, Currency())), reais(valor), reais(abatimento), reais(recebido)),
            ui::MsgDlgType::Error);
}

double GravaRecebimentoUnico(const LinhaRecebimento& l, const PassoDeTeste& passo)
{
    const QString falta = FaltaConta(l);
    if (!falta.isEmpty())
        throw ERecebimentoRecusado(falta, ui::MsgDlgType::Error);
    double chaveRecebimento = 0;
    db::Database& database = *db::Database::Find(QStringLiteral("Data_Base"));
    EmUmaTransacao(database, [&] {
        ExigeTituloAberto(l);
        chaveRecebimento = Proximo(QStringLiteral("TORKA_FIN.SQ_RECEBIMENTO_FATURA"));
        Comando c(QStringLiteral(
            "INSERT INTO TORKA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
            "CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, "
            "DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO, USUARIO, DATA_CRIACAO) VALUES (:CHAVE, "
            ":TITULO, :CONTA_ACRESCIMO1, :TIPO, :BRUTO, :LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, "
            ":DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2, :OBSERVACAO, USER, SYSDATE)"));
        c.numero(QStringLiteral("CHAVE"), chaveRecebimento);
        PreencheValores(c, l);
        c.executa();
        if (passo)
            passo("recebimento");
        AtualizaBaixaTitulo(l.titulo);
        if (passo)
            passo("baixa");
    });
    return chaveRecebimento;
}

} // namespace torka::receivables::receipts
