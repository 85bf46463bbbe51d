/*
 * Holds the rules of a receivable title: how its row is written, which values a new one starts
 * with, what is checked before a post and how the amounts and accounts around it are looked up.
 * One column table yields the insert and update statements. ConfereTitulo runs the checks in a
 * fixed order on the dataset's current row, filling derived columns as it goes, and a failed check
 * leaves by throwing ETituloRecusado, so the later ones do not run. ContextoGravacao carries the
 * last validated bank and account between calls, which keeps an unchanged account from being
 * looked up again.
 */
#include "finance/receivables/TituloReceberRegistro.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/values/Currency.h"
#include "platform/values/Format.h"

#include <QStringList>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace torka::receivables {

namespace {

// The three flags say, in order: written on insert only, null stored as zero, day stored without
// its time. Each name serves as column and as parameter, so the list query must bring a field of
// that name, except for the key. A column missing here is not saved, however it is edited;
// ABATIMENTO and DATA_BAIXA are here but are written on insert only.
const std::vector<ColunaTitulo> kColunas = {
    {"SEQUENCIAL_TITULO_RECEBER", true, false, false},
    {"SEQUENCIAL_COBRANCA", false, false, false},
    {"SEQUENCIAL_NOTA_SAIDA", false, false, false},
    {"SEQUENCIAL_TRANSPORTADORA", false, false, false},
    {"CODIGO_EMPENHO", false, false, false},
    {"CODIGO_CLIENTE", false, false, false},
    {"SEQUENCIAL_ESPECIE_TITULO", false, false, false},
    {"CODIGO_TIPO_BAIXA", false, false, false},
    {"CODIGO_REPRESENTANTE", false, false, false},
    {"CODIGO_EMPRESA", false, false, false},
    {"SEQUENCIAL_TITULO_ANTERIOR", false, false, false},
    {"SEQUENCIAL_BORDERO", false, false, false},
    {"DATA_EMISSAO", false, false, true},
    {"DATA_VENCIMENTO_ORIGINAL", false, false, true},
    {"DATA_VENCIMENTO", false, false, true},
    {"VALOR", false, true, false},
    {"NUMERO_TITULO", false, false, false},
    {"MULTA", false, true, false},
    {"MORA_DIARIA", false, true, false},
    {"DESCONTO", false, true, false},
    {"DATA_DESCONTO", false, false, true},
    {"DATA_BAIXA", true, false, false},
    {"VALOR_RECEBIDO", false, true, false},
    {"ORIGEM", false, false, false},
    {"JUSTIFICATIVA", false, false, false},
    {"USUARIO_BAIXA", false, false, false},
    {"COMISSAO", false, true, false},
    {"TERMO_RESPONSABILIDADE", false, true, false},
    {"USUARIO_REABERTURA", false, false, false},
    {"DATA_REABERTURA", false, false, false},
    {"DATA_COMISSAO", false, false, false},
    {"ABATIMENTO", true, true, false},
    {"DESPESAS", false, true, false},
    {"NUMERO_COBRANCA", false, true, false},
    {"NUMERO_RECNO_DATAFLEX", false, false, false},
    {"CODIGO_REPRESENTANTE_BAIXA", false, false, false},
    {"SEQUENCIAL_AD", false, false, false},
    {"CODIGO_INDICE", false, false, false},
    {"CODIGO_BANCO", false, false, false},
    {"DATA_LUCRO_PERDA", false, false, true},
    {"CODIGO_INDICE_LUCRO_PERDA", false, false, false},
    {"VALOR_LUCRO_PERDA", false, true, false},
    {"ID_CONTRATO", true, false, false},
    {"ID_ESPECIE_COBRANCA", false, false, false},
    {"CODIGO_EMPRESA_LOCAL", false, false, false},
    {"OBSERVACAO", false, false, false},
    {"CODIGO_CLIENTE_EMITENTE", false, false, false},
    {"CODIGO_OBJETO_CUSTO", false, false, false},
    {"SEQUENCIAL_CONTA_CORRENTE", false, false, false},
    {"SEQ_CONTA_CORRESPONDENTE", false, false, false},
    {"BANCO_CORRESPONDENTE", false, false, false},
    {"DATA_FECHAMENTO_CAMBIO", false, false, false},
    {"VALOR_FECHAMENTO_CAMBIO", false, true, false},
    {"SEQUENCIAL_ROMANEIO", true, false, false},
    {"CODIGO_CEDENTE", false, false, false},
};

// The value expression of a column in a statement.
QString expressao(const ColunaTitulo& c)
{
    const QString nome = QString::fromUtf8(c.nome);
    // The list query shows the key as CHAVE, so the parameter takes that name while the column
    // keeps its own.
    const QString parametro =
        QLatin1Char(':') + (nome == QLatin1String("SEQUENCIAL_TITULO_RECEBER") ? QStringLiteral("CHAVE") : nome);
    // Thus VALOR becomes NVL(:VALOR, 0), DATA_EMISSAO becomes TRUNC(:DATA_EMISSAO) and ORIGEM
    // stays :ORIGEM. The zero test comes first and would win over the day test.
    if (c.nuloComoZero)
        return QStringLiteral("NVL(%1, 0)").arg(parametro);
    if (c.diaSemHora)
        return QStringLiteral("TRUNC(%1)").arg(parametro);
    return parametro;
}

// One statement with named parameters, run on the library's connection.
class Consulta {
public:
    // The statement runs as soon as the object is built. A parameter used twice in the text, as
    // :EMPRESA often is, is given once.
    Consulta(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> params)
    {
        q_.SQL().SetText(sql);
        for (const auto& [nome, valor] : params)
            q_.ParamByName(QString::fromUtf8(nome)).SetValue(valor);
        q_.Open();
    }
    bool vazia() const { return q_.IsEmpty(); }
    // Without a row every column reads as null, so callers can take a setting from a table that
    // has no record for it.
    Variant operator[](const char* campo) const
    {
        return q_.IsEmpty() ? Variant() : q_.FieldByName(QString::fromUtf8(campo)).Value();
    }
    Variant primeiro() const { return q_.IsEmpty() ? Variant() : q_.Fields(0).Value(); }
    // Lets a caller walk through more than one row, as ContasPorNumero does.
    db::Query& query() { return q_; }

private:
    db::Query q_{QStringLiteral("Data_Base")};
};

// Text made of blanks counts as empty, not just null.
bool vazio(const Variant& v) { return v.isNull() || v.AsString().trimmed().isEmpty(); }
// Codes use zero for none, so zero counts as empty here.
bool vazioOuZero(const Variant& v) { return vazio(v) || v.AsFloat() == 0; }
// Null or blank gives 0 and decimals are cut off, so a missing switch reads as switched off.
int inteiro(const Variant& v) { return vazio(v) ? 0 : static_cast<int>(v.AsFloat()); }

// For a field that must exist; valorDe and poe below accept that it does not.
db::Field& campo(db::Dataset& t, const char* nome) { return t.FieldByName(QString::fromUtf8(nome)); }
Variant valorDe(db::Dataset& t, const char* nome)
{
    // A column the dataset lacks reads the same as a null one, so a check cannot tell the two
    // apart.
    db::Field* f = t.FindField(QString::fromUtf8(nome));
    return f ? f->Value() : Variant();
}
void poe(db::Dataset& t, const char* nome, const Variant& v)
{
    // A missing field is skipped without notice, so the same rules can run on datasets with fewer
    // columns.
    if (db::Field* f = t.FindField(QString::fromUtf8(nome)))
        f->SetValue(v);
}

// Does not return, so the code after a call can rely on the checked condition.
[[noreturn]] void recusa(const QString& mensagem, ui::MsgDlgType tipo = ui::MsgDlgType::Error)
{
    throw ETituloRecusado(mensagem, tipo);
}

// The company or a head company of which it is a branch: the rule the account checks share.
const char* const kEmpresaOuMatriz =
    "(%1 = :EMPRESA OR %1 IN (SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// Both places of %1 take the column. The text names :EMPRESA, so each statement built with it must
// be given that parameter.
QString empresaOuMatriz(const QString& coluna) { return QString::fromUtf8(kEmpresaOuMatriz).arg(coluna); }

void confereGrupoEmpenho(db::Dataset& t, const ConfiguracaoTitulo& config)
{
    // Accepts only an account whose group is of type R or I. An empty or unknown account matches
    // no row and is refused too, so a title cannot be posted without one.
    Consulta grupo(QStringLiteral("/*PRG #4049*/ SELECT 1 FROM TORKA_GER.EMPENHO E JOIN TORKA_GER.GRUPO_EMPENHO G "
                                  "ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
                                  "WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('R', 'I')"),
                   {{"EMPENHO", valorDe(t, "CODIGO_EMPENHO")}});
    if (!grupo.vazia())
        return;
    // The configuration changes only the words of the refusal, not the rule.
    if (config.planoContasUnificado == 1)
        recusa(QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"));
    recusa(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
}

bool objetoCustoObrigatorio(const Variant& empresa)
{
    // A company without a parameter row reads as 0, so the cost object is not mandatory there.
    Consulta p(QStringLiteral("SELECT OBRIGATORIO_OBJETO_CUSTO FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
               {{"EMPRESA", empresa}});
    return inteiro(p["OBRIGATORIO_OBJETO_CUSTO"]) == 1;
}

// The ledger account of the expense account in the company or its head company
// (Q_ContaContabil): cost centre switch, number of cost objects and the account key.
struct ContaContabilDoEmpenho {
    bool encontrada = false;
    int possuiCentroCusto = 0;
    int possuiObjetoCusto = 0;
    Variant codigoContaContabil;
};

ContaContabilDoEmpenho contaContabil(const Variant& empenho, const Variant& empresa)
{
    // The ledger account is found by its number, which equals the code of the expense account. The
    // cost objects are counted in the same statement, so the caller needs no second query to know
    // whether there are any.
    Consulta c(QStringLiteral("/*PRG #4050*/ SELECT C.POSSUI_CENTRO_CUSTO, C.CODIGO_CONTA_CONTABIL, "
                              "(SELECT COUNT(*) FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O "
                              "WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO "
                              "FROM TORKA_GER.EMPENHO E JOIN TORKA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO "
                              "WHERE E.CODIGO_EMPENHO = :EMPENHO AND ") +
                   empresaOuMatriz(QStringLiteral("C.CODIGO_EMPRESA")),
               {{"EMPENHO", empenho}, {"EMPRESA", empresa}});
    ContaContabilDoEmpenho r;
    // Without a ledger account the counts stay 0, so the caller skips the cost object check.
    if (c.vazia())
        return r;
    r.encontrada = true;
    r.possuiCentroCusto = inteiro(c["POSSUI_CENTRO_CUSTO"]);
    r.possuiObjetoCusto = inteiro(c["POSSUI_OBJETO_CUSTO"]);
    r.codigoContaContabil = c["CODIGO_CONTA_CONTABIL"];
    return r;
}

void conferePlanoUnificado(db::Dataset& t, const ContextoGravacao& ctx)
{
    const Variant empresa = valorDe(t, "CODIGO_EMPRESA");
    const Variant empenho = valorDe(t, "CODIGO_EMPENHO");
    const ContaContabilDoEmpenho conta = contaContabil(empenho, empresa);
    // The cost object is checked only where the ledger account has at least one linked to it.
    if (conta.possuiObjetoCusto >= 1) {
        // Asks about what was typed in the editor, not the row's column, and only for a new title
        // in a company that demands it. It comes first so that this case gets its own message.
        if (ctx.inserindo && objetoCustoObrigatorio(empresa) && vazio(ctx.objetoCustoDigitado))
            recusa(QStringLiteral("Objeto de Custo Obrigatório"), ui::MsgDlgType::Custom);
        // The object must be active and linked to this very ledger account; knowing its code is
        // not enough.
        Consulta permitido(QStringLiteral("SELECT 1 FROM TORKA_GER.OBJETO_CUSTO O JOIN TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C "
                                          "ON C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
                                          "WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1 AND C.CODIGO_CONTA_CONTABIL = :CONTA"),
                           {{"OBJETO", valorDe(t, "CODIGO_OBJETO_CUSTO")}, {"CONTA", conta.codigoContaContabil}});
        if (vazio(valorDe(t, "CODIGO_OBJETO_CUSTO")) || permitido.vazia())
            recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
    }
    // An account without a cost centre keeps no cost object, so the value is blanked before the
    // row is written.
    if (conta.possuiCentroCusto == 0 && !vazio(valorDe(t, "CODIGO_OBJETO_CUSTO")))
        poe(t, "CODIGO_OBJETO_CUSTO", Variant());
    if (vazio(empenho))
        return;
    // The account must be active, of financial type 1, without child accounts, and belong to the
    // company or to a head company of it. One failed condition gives no row and the same message.
    Consulta valida(QStringLiteral("SELECT 1 FROM TORKA_GER.EMPENHO E JOIN TORKA_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO "
                                   "WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
                                   "AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN "
                                   "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                                   "AND TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"),
                    {{"EMPENHO", empenho}, {"EMPRESA", empresa}});
    if (valida.vazia())
        recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                              "É necessário configurá-la no cadastro de Plano de Contas! "));
}

// A supplier advance is refunded through receivable titles: this title, the advance's other
// refunds and what its payable installments already compensated may not pass the advance.
void confereAdiantamento(db::Dataset& t)
{
    const Variant chave = valorDe(t, "CHAVE");
    if (vazio(chave))
        return;
    // TOTAL_TITULO leaves this title out, because its stored value may be older than the one being
    // posted; the new value is added from the row further down.
    Consulta a(QStringLiteral(
                   "/*PRG #4050*/ SELECT A.VALOR_ADIANTAMENTO, A.DATA_CRIACAO, "
                   "(SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM TORKA_MAT.VENCIMENTOS_NOTA V "
                   "  WHERE V.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR) VALOR_PAGO, "
                   "(SELECT NVL(SUM(O.VALOR), 0) FROM TORKA_FIN.ADIANTAMENTO_RESARCIMENTO OR2 "
                   "  INNER JOIN TORKA_FIN.TITULO_RECEBER O ON O.SEQUENCIAL_TITULO_RECEBER = OR2.SEQUENCIAL_TITULO_RECEBER "
                   "  WHERE OR2.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR "
                   "    AND OR2.SEQUENCIAL_TITULO_RECEBER <> :CHAVE) TOTAL_TITULO "
                   "FROM TORKA_FIN.ADIANTAMENTO_RESARCIMENTO R "
                   "INNER JOIN TORKA_FIN.ADIANTAMENTO_FORNECEDOR A ON A.ID_ADIANTAMENTO_FORNECEDOR = R.ID_ADIANTAMENTO_FORNECEDOR "
                   "WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE"),
               {{"CHAVE", chave}});
    // No row means the title does not refund an advance, so there is no limit to respect.
    if (a.vazia())
        return;
    // To the cent, halves to the even cent: the paid and refunded sums, their total, and that
    // total with this title's value; the value itself is added as it stands.
    const auto centavos = [](Currency c) {
        // passo is the number of raw units in one cent. With a Scale of 10000 it is 100, and
        // 10.135 has the raw value 101350, which splits into 1013 cents and a rest of 50.
        const std::int64_t raw = c.raw(), passo = Currency::Scale / 100;
        std::int64_t inteiros = raw / passo;
        const std::int64_t resto = raw % passo;
        // Doubling the rest compares it with half a cent in whole numbers. The rest of 50 doubles
        // to exactly 100, and as 1013 is odd it goes up to 10.14; 10.125 has 1012, which is even,
        // and stays at 10.12.
        const std::int64_t dobro = 2 * (resto < 0 ? -resto : resto);
        if (dobro > passo || (dobro == passo && inteiros % 2 != 0))
            inteiros += raw < 0 ? -1 : 1;
        return Currency::fromRaw(inteiros * passo);
    };
    const auto dinheiro = [](const Variant& v) { return Currency::fromDouble(v.AsFloat()); };
    const Currency pago = centavos(dinheiro(a["VALOR_PAGO"]));
    const Currency outros = centavos(dinheiro(a["TOTAL_TITULO"]));
    const Currency valor = dinheiro(valorDe(t, "VALOR"));
    const Currency adiantamento = centavos(dinheiro(a["VALOR_ADIANTAMENTO"]));
    // Reaching the advance exactly is allowed. With an advance of 1000.00, 400.00 paid and 350.00
    // in other refunds, a title of 250.00 passes and one of 250.01 is refused.
    if (centavos(centavos(pago + outros) + valor) > adiantamento) {
        const auto texto = [](Currency v) { return FormatFloat(QStringLiteral("####0.00"), v.toDouble()); };
        const Variant criacao = a["DATA_CRIACAO"];
        // The refunds shown include this title and leave the paid part out, which has its own
        // place: in the case above, 600.01 and 400.00 against 1000.00.
        recusa(QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia %1.A somatória dos ressarcimentos: %2 "
                              "com valor compensado :%3, ultrapassa o valor do adiantamento:%4. Por Favor, verifique!")
                   .arg(criacao.isNull() ? QString() : DateToStr(criacao.AsDateTime()), texto(outros + valor), texto(pago),
                        texto(adiantamento)));
    }
}

void confereEntidade(db::Dataset& t, const char* colunaCodigo, const char* colunaNome, const char* tabela,
                     const char* chave, const char* quem)
{
    // colunaCodigo and colunaNome are fields of the row, while tabela and chave say where the code
    // is looked up. That is how the issuing client is searched in the client table under
    // CODIGO_CLIENTE. Without a code or a name in the row there is nobody to check.
    const Variant codigo = valorDe(t, colunaCodigo);
    if (vazioOuZero(codigo) || vazio(valorDe(t, colunaNome)))
        return;
    const Variant entidade =
        RetornaCampo(QString::fromUtf8(tabela), QStringLiteral("ID_ENTIDADE"), QString::fromUtf8(chave), QString(), codigo);
    // A record not linked to an entity has no active state to test, so it passes.
    if (entidade.isNull())
        return;
    if (EntidadeAtiva(entidade.AsFloat()) == 0)
        recusa(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")
                   .arg(QString::fromUtf8(quem)));
}

void limpaConta(db::Dataset& t)
{
    // Only the account's key and name go; the bank and the typed number stay in the row for the
    // user to correct.
    poe(t, "SEQUENCIAL_CONTA_CORRENTE", Variant());
    poe(t, "NOME_CONTA_CORRENTE", Variant());
}

void poeEmEdicao(db::Dataset& t)
{
    // A row already being inserted or edited is left in its state. This matters when the account
    // is checked outside a post, with the row in Browse.
    if (t.State() == db::DataSetState::Browse)
        t.Edit();
}

} // namespace

// The same table the statements are built from; the audit columns that PreparaGravacaoTitulo adds
// by itself are not in it.
const std::vector<ColunaTitulo>& ColunasGravadas() { return kColunas; }

void PreparaGravacaoTitulo(db::UpdateSQL& upd)
{
    QStringList colunas, valores, atribuicoes;
    // Names and values are added in pairs, so the two lists of the insert stay aligned. A new
    // column belongs in kColunas and needs no change here.
    for (const ColunaTitulo& c : kColunas) {
        colunas << QString::fromUtf8(c.nome);
        valores << expressao(c);
        // Insert-only columns are left out of SET, so an edit of an existing title cannot
        // overwrite them.
        if (!c.somenteInclusao)
            atribuicoes << QStringLiteral("%1 = %2").arg(QString::fromUtf8(c.nome), expressao(c));
    }
    // The creation audit and the first approval situation stand in for the database's trigger.
    colunas << QStringLiteral("MANUAL") << QStringLiteral("USUARIO_CRIACAO") << QStringLiteral("DATA_CRIACAO")
            << QStringLiteral("SITUACAO_APROVACAO");
    // MANUAL is worked out from ORIGEM, whatever the row's MANUAL field holds. User and date come
    // from the database session, not from the workstation.
    valores << QStringLiteral("DECODE(:ORIGEM, 'D', 1, 0)") << QStringLiteral("USER") << QStringLiteral("SYSDATE")
            << QStringLiteral("NVL(:SITUACAO_APROVACAO, 'P')");
    upd.InsertSQL().SetText(QStringLiteral("/*PRG #4049*/ INSERT INTO TORKA_FIN.TITULO_RECEBER (%1) VALUES (%2)")
                                .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    // OLD_CHAVE is the key as it was read, so the stored row is found by the value it has in the
    // table.
    upd.ModifySQL().SetText(QStringLiteral("/*PRG #4049*/ UPDATE TORKA_FIN.TITULO_RECEBER SET %1 "
                                           "WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE")
                                .arg(atribuicoes.join(QStringLiteral(", "))));
    upd.DeleteSQL().SetText(
        QStringLiteral("/*PRG #4049*/ DELETE FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE"));
}

ConfiguracaoTitulo ConfiguracaoTitulo::Le()
{
    ConfiguracaoTitulo c;
    // One row holds the settings. Should it be missing, the switches read 0 and the national
    // currency is null.
    Consulta cfg(QStringLiteral("SELECT * FROM TORKA.CONFIG_TORKA WHERE ROWNUM = 1"), {});
    c.planoContasUnificado = inteiro(cfg["PLANO_CONTAS_UNIFICADO"]);
    c.utilizaEmpresaLocal = inteiro(cfg["UTILIZA_EMPRESA_LOCAL"]);
    c.contaCorrenteTituloReceber = inteiro(cfg["CONTA_CORRENTE_TITULO_RECEBER"]);
    c.utilizaReplicacaoDados = inteiro(cfg["UTILIZA_REPLICACAO_DADOS"]);
    c.moedaNacional = cfg["MOEDA_NACIONAL"];
    // Trimmed and in capitals, so the comparison with the method's name does not depend on how it
    // was typed.
    c.calculoMora = cfg["CALCULO_MORA"].AsString().trimmed().toUpper();
    c.calculoMulta = cfg["CALCULO_MULTA"].AsString().trimmed().toUpper();
    return c;
}

void PreencheNovoTitulo(db::Dataset& t, const Variant& empresaDaLista)
{
    // The key is drawn when the row is created, not when it is saved, so observation lines can
    // refer to it at once. A title given up leaves a gap in the sequence.
    poe(t, "CHAVE", ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_TITULO_RECEBER")));
    // A list showing all companies passes 0; the new title then takes the company of
    // RetornaEmpresa.
    const Variant empresa = vazioOuZero(empresaDaLista) ? RetornaEmpresa() : empresaDaLista;
    poe(t, "CODIGO_EMPRESA", empresa);
    poe(t, "CODIGO_EMPRESA_LOCAL", empresa);
    const Variant nome = RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                      QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    poe(t, "RAZAO_SOCIAL_EMPRESA_ORIGEM", nome);
    poe(t, "RAZAO_SOCIAL_EMPRESA", nome);
    // D together with MANUAL 1 agrees with what the insert statement derives from ORIGEM.
    poe(t, "ORIGEM", QStringLiteral("D"));
    poe(t, "MANUAL", 1);
    // The same P the insert falls back to when the field is null; the description is there so the
    // row reads right before it is saved.
    poe(t, "SITUACAO_APROVACAO", QStringLiteral("P"));
    poe(t, "DESCRICAO_SITUACAO_APROVACAO", QStringLiteral("Pendente"));
    poe(t, "CODIGO_INDICE", RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"),
                                         QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    poe(t, "DATA_EMISSAO", DateTime::today());
    // The proposed species is the one with the highest code. Just its code and description are
    // set; its key is found from the code in ConfereTitulo. An empty species table leaves the
    // fields blank.
    Consulta especie(QStringLiteral("SELECT CODIGO_ESPECIE, DESCRICAO_ESPECIE_TITULO FROM TORKA_FIN.ESPECIE_TITULO "
                                    "WHERE CODIGO_ESPECIE = (SELECT MAX(CODIGO_ESPECIE) FROM TORKA_FIN.ESPECIE_TITULO)"),
                     {});
    if (!especie.vazia()) {
        poe(t, "CODIGO_ESPECIE", especie["CODIGO_ESPECIE"]);
        poe(t, "DESCRICAO_ESPECIE_TITULO", especie["DESCRICAO_ESPECIE_TITULO"]);
    }
    poe(t, "VALOR_FECHAMENTO_CAMBIO", 0);
    // Without a configured national currency the join gives no row and the symbol is left unset.
    Consulta cifra(QStringLiteral("SELECT I.CIFRA FROM TORKA_FIN.INDICE I JOIN TORKA.CONFIG_TORKA C "
                                  "ON C.MOEDA_NACIONAL = I.CODIGO_INDICE"),
                   {});
    if (!cifra.vazia())
        poe(t, "CIFRA_MOEDA_NACIONAL", cifra.primeiro());
    poe(t, "NUMERO_TITULO_BANCO", QStringLiteral("."));
}

void ConfereTitulo(db::Dataset& t, ContextoGravacao& ctx, const ConfiguracaoTitulo& config)
{
    const QString origem = valorDe(t, "ORIGEM").AsString();
    // Set again because ORIGEM may have been changed since the row was created.
    if (ctx.inserindo)
        poe(t, "MANUAL", origem == QLatin1String("D") ? 1 : 0);
    // The title stores the species by key but the row holds its code, so the key is looked up at
    // every post; otherwise a changed code would be saved with the old key.
    poe(t, "SEQUENCIAL_ESPECIE_TITULO",
        RetornaCampo(QStringLiteral("TORKA_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                     QStringLiteral("CODIGO_ESPECIE"), QString(), valorDe(t, "CODIGO_ESPECIE")));
    // Titles of origin F cannot be created here, but existing ones can still be changed.
    if (ctx.inserindo && origem == QLatin1String("F"))
        recusa(QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"), ui::MsgDlgType::Information);

    const Variant cliente = valorDe(t, "CODIGO_CLIENTE");
    // The description is the client's name or, for a title without a client, that of its account.
    poe(t, "DESCRICAO_TITULO",
        vazio(cliente) ? RetornaCampo(QStringLiteral("TORKA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("CODIGO_EMPENHO"), QString(), valorDe(t, "CODIGO_EMPENHO"))
                       : RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                      QStringLiteral("CODIGO_CLIENTE"), QString(), cliente));
    confereGrupoEmpenho(t, config);
    // With a unified chart of accounts the cost object is checked against the ledger account;
    // without it, only its presence in a new title is asked for.
    if (config.planoContasUnificado == 1)
        conferePlanoUnificado(t, ctx);
    else if (ctx.inserindo && objetoCustoObrigatorio(valorDe(t, "CODIGO_EMPRESA")) && vazio(ctx.objetoCustoDigitado))
        recusa(QStringLiteral("Objeto de Custo Obrigatório"), ui::MsgDlgType::Custom);

    poe(t, "TIPO_COBRANCA", RetornaCampo(QStringLiteral("TORKA_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"),
                                         QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), valorDe(t, "ID_ESPECIE_COBRANCA")));
    // May replace the account and bank by those of the correspondent, so code that needs the final
    // account must come after it.
    ValidaContaCorrente(t, ctx, config);
    confereAdiantamento(t);

    confereEntidade(t, "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "TORKA_FIN.CLIENTE", "CODIGO_CLIENTE", "Cliente");
    confereEntidade(t, "CODIGO_CLIENTE_EMITENTE", "EMITENTE", "TORKA_FIN.CLIENTE", "CODIGO_CLIENTE", "Emitente");
    confereEntidade(t, "CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "TORKA_FIN.REPRESENTANTE",
                    "CODIGO_REPRESENTANTE", "Agente");
    ValidaDataEmissao(t, ctx.inserindo, ctx.hoje);

    if (origem != QLatin1String("F")) {
        // For titles not of origin F the creator also counts as approver, unless one is already
        // there. Neither approval column is in kColunas, so the statements built here do not store
        // them.
        if (vazio(valorDe(t, "USUARIO_APROVA")) && !vazio(valorDe(t, "USUARIO_CRIACAO")))
            poe(t, "USUARIO_APROVA", valorDe(t, "USUARIO_CRIACAO"));
        if (vazio(valorDe(t, "DATA_APROVA")) && !vazio(valorDe(t, "DATA_CRIACAO")))
            poe(t, "DATA_APROVA", valorDe(t, "DATA_CRIACAO"));
    }
}

void ValidaContaCorrente(db::Dataset& t, ContextoGravacao& ctx, const ConfiguracaoTitulo& config)
{
    const Variant banco = valorDe(t, "CODIGO_BANCO");
    const Variant conta = valorDe(t, "SEQUENCIAL_CONTA_CORRENTE");
    // A title that has its settlement date keeps its account as it is, whatever the row holds.
    if (vazio(valorDe(t, "DATA_BAIXA"))) {
        // An account is looked up only when it or its bank differs from the last validated pair.
        const bool mudou = !(ctx.contaValidada == conta) || !(ctx.bancoValidado == banco);
        if (!vazio(valorDe(t, "NUMERO_CONTA"))) {
            if (mudou) {
                // The account with its bank's correspondent flag and, when it has one, the
                // correspondent account the bank's titles are collected through.
                Consulta c(QStringLiteral("/*PRG #4050*/ SELECT C.NOME_CONTA, C.CODIGO_EMPRESA, C.ATIVA, C.NUMERO_CONTA, "
                                          "B.NOME NOME_BANCO, NVL(B.BANCO_CORRESPONDENTE, 0) CORRESPONDENTE, "
                                          "CC.SEQUENCIAL_CONTA_CORRENTE SEQ_CORRESPONDENTE, CC.NUMERO_CONTA NRO_CORRESPONDENTE, "
                                          "CC.NOME_CONTA NOME_CORRESPONDENTE, CC.CODIGO_BANCO BANCO_CORRESPONDENTE, "
                                          "BC.NOME NOME_BANCO_CORRESPONDENTE "
                                          "FROM TORKA_FIN.CONTA_CORRENTE C "
                                          "LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
                                          "LEFT JOIN TORKA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE "
                                          "LEFT JOIN TORKA_FIN.BANCO BC ON BC.CODIGO_BANCO = CC.CODIGO_BANCO "
                                          "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND C.CODIGO_BANCO = :BANCO"),
                           {{"CONTA", conta}, {"BANCO", banco}});
                // Blanks the account and then throws. ctx keeps the previous pair because its
                // update at the end is not reached.
                const auto refusa = [&](const QString& mensagem, ui::MsgDlgType tipo) {
                    poeEmEdicao(t);
                    limpaConta(t);
                    recusa(mensagem, tipo);
                };
                // The statement asks for account and bank together, so a real account of another
                // bank is refused as well.
                if (c.vazia())
                    refusa(QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"), ui::MsgDlgType::Error);
                // Applies only when titles carry a local company; the account must then belong to
                // that same company.
                if (config.utilizaEmpresaLocal == 1 && !(c["CODIGO_EMPRESA"].AsFloat() == valorDe(t, "CODIGO_EMPRESA_LOCAL").AsFloat()))
                    refusa(QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"),
                           ui::MsgDlgType::Error);
                // An account no longer in use takes no new titles.
                if (c["ATIVA"].AsString().trimmed().toUpper() == QLatin1String("N"))
                    refusa(QStringLiteral("Número da conta inválido! Verifique!"), ui::MsgDlgType::Warning);
                poeEmEdicao(t);
                const Variant correspondente = c["SEQ_CORRESPONDENTE"];
                // Both are needed: the bank's flag set to 1 and a correspondent account on the
                // chosen one. A flag alone leaves the title on the account the user picked.
                if (c["CORRESPONDENTE"].AsInteger() == 1 && !vazio(correspondente) && correspondente.AsFloat() != 0) {
                    // Collected through the correspondent: the title moves to the correspondent
                    // account and keeps the account the user chose in the correspondent fields.
                    poe(t, "SEQUENCIAL_CONTA_CORRENTE", correspondente);
                    // Say the user picked account 10 of bank 5, whose correspondent is account 20
                    // of bank 7: the title ends with 20 and 7, and the correspondent fields with
                    // 10 and 5. conta and banco were read before the swap, so they still hold the
                    // choice.
                    poe(t, "CODIGO_BANCO", c["BANCO_CORRESPONDENTE"]);
                    poe(t, "NUMERO_CONTA", c["NRO_CORRESPONDENTE"]);
                    poe(t, "NOME_CONTA_CORRENTE", c["NOME_CORRESPONDENTE"]);
                    poe(t, "NOME_BANCO", c["NOME_BANCO_CORRESPONDENTE"]);
                    poe(t, "NOME_BANCO_CORRESPONDENTE", c["NOME_BANCO"]);
                    poe(t, "NOME_CONTA_CORRES", c["NOME_CONTA"]);
                    poe(t, "SEQ_CONTA_CORRESPONDENTE", conta);
                    poe(t, "BANCO_CORRESPONDENTE", banco);
                    poe(t, "NUMERO_CONTA_CORRES", c["NUMERO_CONTA"]);
                } else {
                    poe(t, "NOME_CONTA_CORRENTE", c["NOME_CONTA"]);
                    // Removes what an earlier choice with a correspondent may have left in the
                    // row.
                    poe(t, "SEQ_CONTA_CORRESPONDENTE", Variant());
                    poe(t, "BANCO_CORRESPONDENTE", Variant());
                }
            }
        } else {
            // An empty account number means the title has no account: account and correspondent
            // fields are cleared, but CODIGO_BANCO stays.
            poeEmEdicao(t);
            for (const char* nome : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                                     "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE",
                                     "NUMERO_CONTA_CORRES"})
                poe(t, nome, Variant());
        }
    }
    // Read from the row again, after a possible swap. The next check then sees the correspondent
    // pair as already validated and does not treat it as a new choice.
    ctx.bancoValidado = valorDe(t, "CODIGO_BANCO");
    ctx.contaValidada = valorDe(t, "SEQUENCIAL_CONTA_CORRENTE");
}

int DiasEmissaoTituloAvulso()
{
    // A missing parameter gives 0, which HabilitarDataEmissao takes as the rule being switched
    // off.
    Consulta p(QStringLiteral("SELECT VALOR_N FROM TORKA_FIS.PARAMETRO_CONTABIL WHERE NOME = :NOME"),
               {{"NOME", QStringLiteral("p$dias_emissao_titulo_avulso")}});
    return inteiro(p.primeiro());
}

bool HabilitarDataEmissao(bool inserindo, const QString& origem)
{
    // The parameter is read last, so the query runs only for a new title whose origin begins with
    // D.
    return inserindo && origem.startsWith(QLatin1Char('D')) && DiasEmissaoTituloAvulso() > 0;
}

bool ValidaDataEmissao(db::Dataset& t, bool inserindo, DateTime hoje)
{
    // Outside the rule any date passes. The function returns true or throws; it does not return
    // false.
    if (!HabilitarDataEmissao(inserindo, valorDe(t, "ORIGEM").AsString()))
        return true;
    const int dias = DiasEmissaoTituloAvulso();
    const DateTime dia = hoje.datePart();
    // The window includes both ends. With 5 days and today the 20th, the 15th to the 20th are
    // accepted and the 21st is refused, as is an empty date.
    const DateTime primeiro = dia - dias;
    const Variant emissao = valorDe(t, "DATA_EMISSAO");
    // The hour is cut off so that a date typed with a time on the last day still passes.
    const DateTime data = emissao.isNull() ? DateTime() : emissao.AsDateTime().datePart();
    if (!emissao.isNull() && data >= primeiro && data <= dia)
        return true;
    throw ETituloRecusado(QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre %1 e %2")
                              .arg(primeiro.toQDate().toString(QStringLiteral("dd/MM/yyyy")),
                                   dia.toQDate().toString(QStringLiteral("dd/MM/yyyy"))),
                          ui::MsgDlgType::Warning, QStringLiteral("Atenção"));
}

bool ProrrogaVencimento(db::Dataset& t)
{
    const Variant vencimento = valorDe(t, "DATA_VENCIMENTO");
    if (vencimento.isNull())
        return false;
    // The day comes back as text in a fixed pattern, so reading it does not depend on the
    // session's date format. The local company is the one handed to the database function.
    Consulta r(QStringLiteral("SELECT TO_CHAR(TORKA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :DATA), 'DD/MM/YYYY') DIA FROM DUAL"),
               {{"EMPRESA", valorDe(t, "CODIGO_EMPRESA_LOCAL")}, {"DATA", vencimento.AsDateTime().datePart()}});
    const QDate dia = QDate::fromString(r.primeiro().AsString(), QStringLiteral("dd/MM/yyyy"));
    // An unreadable result or the same day changes nothing. This also ends the chain, since the
    // post below calls this function again through the dataset's after-post event.
    if (!dia.isValid() || dia == vencimento.AsDateTime().toQDate())
        return false;
    // The first post left the row in Browse, where a field cannot be set.
    poeEmEdicao(t);
    campo(t, "DATA_VENCIMENTO").SetValue(DateTime::fromQDate(dia));
    // The save under way applies the row with the new date.
    t.Post();
    return true;
}

MultaMora CalculaMultaMora(double valor, double moraEspecie, double multaEspecie, const QString& calculoMora,
                           const QString& calculoMulta)
{
    MultaMora r;
    // With METODO_C the species' figure is the daily amount itself; otherwise it is a percentage
    // of the value. For 1000.00 and 0.1 that gives 0.10 or 1.00 a day. A species figure of 0
    // leaves the result at its default.
    if (moraEspecie != 0)
        r.moraDiaria = calculoMora.toUpper() == QLatin1String("METODO_C") ? moraEspecie : valor * moraEspecie / 100.0;
    // Here METODO_C selects the percentage and the others the fixed amount, the reverse of the
    // daily interest. For 1000.00 and 2 the fine is 20.00 with METODO_C and 2.00 without.
    if (multaEspecie != 0)
        r.multa = calculoMulta.toUpper() == QLatin1String("METODO_C") ? valor * multaEspecie / 100.0 : multaEspecie;
    return r;
}

std::vector<ContaEncontrada> ContasPorNumero(const Variant& banco, const QString& numero, const Variant& empresaLocal,
                                             const ConfiguracaoTitulo& config)
{
    QString sql = QStringLiteral("/*PRG #4050*/ SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME_CONTA FROM TORKA_FIN.CONTA_CORRENTE C "
                                 "WHERE C.CODIGO_BANCO = :BANCO AND C.NUMERO_CONTA = :NUMERO");
    // This condition must stay the same as the one choosing the parameters below: EMPRESA is given
    // only when the statement names it.
    if (config.utilizaEmpresaLocal == 1)
        sql += QStringLiteral(" AND ") + empresaOuMatriz(QStringLiteral("C.CODIGO_EMPRESA"));
    sql += QStringLiteral(" ORDER BY C.SEQUENCIAL_CONTA_CORRENTE");
    Consulta c(sql, config.utilizaEmpresaLocal == 1
                        ? std::initializer_list<std::pair<const char*, Variant>>{{"BANCO", banco}, {"NUMERO", numero}, {"EMPRESA", empresaLocal}}
                        : std::initializer_list<std::pair<const char*, Variant>>{{"BANCO", banco}, {"NUMERO", numero}});
    // May come back empty or with several accounts, as the number is matched only within the bank;
    // they are ordered by key, so the order is stable.
    std::vector<ContaEncontrada> contas;
    for (db::Query& q = c.query(); !q.Eof(); q.Next())
        contas.push_back({q.Fields(0).Value(), q.Fields(1).AsString()});
    return contas;
}

double CotacaoIndice(const Variant& codigoIndice)
{
    Consulta c(QStringLiteral("SELECT TORKA_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL"),
               {{"INDICE", codigoIndice}, {"DATA", DataServidor().datePart()}});
    // Without a quote the factor is 1, so an amount multiplied by it keeps its value.
    return c.vazia() || c.primeiro().isNull() ? 1.0 : c.primeiro().AsFloat();
}

QString TextoCotacaoDia(const Variant& codigoIndice)
{
    // The day and the quote both follow the database's clock. The mask fixes five decimals, so a
    // quote of 5.12 shows 12000 after the decimal sign, and FM removes the padding in front.
    Consulta c(QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - R$ ' || "
                              "TO_CHAR(TORKA_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 'FM999999999990D00000') FROM DUAL"),
               {{"INDICE", codigoIndice}});
    return c.primeiro().AsString();
}

std::optional<double> ValorLucroPerda(const Variant& titulo, const Variant& indiceLucroPerda)
{
    // No title and a title that is not found both give no value, which the caller can tell apart
    // from an amount of zero.
    if (titulo.isNull())
        return std::nullopt;
    // The open value is converted at the quote of the title's due date, not today's: 200.00 open
    // at a quote of 5 gives 1000.00.
    Consulta c(QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) * "
                              "TORKA_FIN.VALOR_INDICE(:INDICE, T.DATA_VENCIMENTO) FROM TORKA_FIN.TITULO_RECEBER T "
                              "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
               {{"INDICE", indiceLucroPerda}, {"TITULO", titulo}});
    if (c.vazia())
        return std::nullopt;
    // The title exists but the product is null, for instance without a quote, and that counts as
    // 0.
    return c.primeiro().isNull() ? 0.0 : c.primeiro().AsFloat();
}

} // namespace torka::receivables
