/*
 * Loads, fills, checks and saves the client row that belongs to the entity being edited. Abre
 * reads the row by entity id or starts a new one, which aoInserir fills from the entity and from
 * constants. Changes wait in the query's cache until GravaCliente copies the entity's current data
 * over them, checks the billing postal code and applies them under a savepoint in the entity
 * editor's transaction, which it leaves uncommitted. A refusal is a Recusa shown through mostra,
 * and EAbort then ends the operation without a second message. The statements are generated from
 * one column list, so they stay in step.
 */
#include "registry/entities/clients/CadastroCliente.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"

#include <QDate>

namespace torka::registry {

namespace {

// The columns the client's statements write. insere: only the insert writes it (the keys,
// the buying hours, the requested limit and the buying status keep what the row was
// created with).
struct ColunaCliente {
    const char* nome;
    // True leaves the column out of the UPDATE, though it is still selected and inserted: a later
    // change to it in the form does not reach the table.
    bool soInsere = false;
};
// Adding a name here adds it to the select, the insert and, unless marked, the update. The
// statements bind parameters by name, so the order has no meaning. A column that is filled in code
// but absent here would not be saved.
constexpr ColunaCliente kColunas[] = {
    {"CODIGO_CLIENTE", true}, {"ID_ENTIDADE", true}, {"TIPO_PESSOA"}, {"RAZAO_SOCIAL"}, {"NOME_FANTAZIA"}, {"CGC"},
    {"INSCRICAO_ESTADUAL"}, {"INSCRICAO_MUNICIPAL"}, {"CGC_MATRIZ"}, {"SUFRAMA"}, {"DATA_VALIDADE_SUFRAMA"},
    {"CODIGO_EAN"}, {"CONTATO"}, {"CARGO_CONTATO"}, {"OBSERVACAO"}, {"ORIGEM"}, {"ENDERECO"}, {"NUMERO"}, {"BAIRRO"},
    {"CEP"}, {"CIDADE"}, {"UF"}, {"FONE"}, {"FAX"}, {"E_MAIL"}, {"CAIXA_POSTAL"}, {"PONTO_REFERENCIA"}, {"LATITUDE"},
    {"LONGITUDE"}, {"CODIGO_CIDADE"}, {"ENDERECO_COBRANCA"}, {"NUMERO_COBRANCA"}, {"BAIRRO_COBRANCA"},
    {"CEP_COBRANCA"}, {"CIDADE_COBRANCA"}, {"UF_COBRANCA"}, {"FONE_COBRANCA"}, {"FAX_COBRANCA"}, {"E_MAIL_COBRANCA"},
    {"CAIXA_POSTAL_COBRANCA"}, {"CNPJ_COBRANCA"}, {"LATITUDE_COBRANCA"}, {"LONGITUDE_COBRANCA"},
    {"CODIGO_CIDADE_COBRANCA"}, {"SEQUENCIAL_REGIAO_VENDA"}, {"SEQUENCIAL_SITUACAO_CLIENTE"},
    {"SEQUENCIAL_TIPO_CLIENTE"}, {"ID_SETOR_ENTREGA"}, {"SEQUENCIA_ENTREGA"}, {"ID_CIDADE_REGIAO"},
    {"ID_JANELA_ENTREGA"}, {"HORARIO_ENTREGA"}, {"HORARIO_RECEBIMENTO"}, {"COMPRA_SEG_HORARIO", true},
    {"COMPRA_TER_HORARIO", true}, {"COMPRA_QUA_HORARIO", true}, {"COMPRA_QUI_HORARIO", true},
    {"COMPRA_SEX_HORARIO", true}, {"COMPRA_SAB_HORARIO", true}, {"STATUS_COMPRA", true}, {"ID_TIPO_CADASTRO"},
    {"ORGAO_PUBLICO"}, {"ID_CLIENTE_TAMANHO"}, {"ID_TIPO_ATENDIMENTO"}, {"ID_CLIENTE_METRAGEM"},
    {"ID_CLIENTE_FUNCIONARIOS"}, {"BANDEJADO"}, {"ID_PUBLICO_VENDAS"}, {"ID_CANAL_VENDAS"}, {"ID_CLIENTE_NIVEIS"},
    {"INCLUIR_TELEMARKETING"}, {"SEQUENCIAL_TABELA_PRECO"}, {"ID_TIPO_TABELA"}, {"ID_TIPO_FATURAMENTO"},
    {"ID_ARQUIVO_FATURAMENTO"}, {"QUEBRA_NOTA_ITENS"}, {"TOTAL_ITENS_QUEBRA"}, {"QUEBRA_NOTA_LINHA"},
    {"ESPECIE_PAGAMENTO"}, {"TIPO_TROCA"}, {"INCLUIR_TAXA_ADICIONAL"}, {"PERMITIR_DESCONTO_ESPECIAL"},
    {"UTILIZA_PARAMETRO_EXPORTACAO"}, {"ISENTA_PEPS"}, {"EXIGE_INF_PEDIDO_COMPRA_XML"},
    {"PERMITE_EXPEDIR_PROD_VENCIDO"}, {"LAYOUT_ETQ_CLIENTE_EXPEDICAO"}, {"ENVIAR_ARQUIVO_EXPEDICAO_EMAIL"},
    {"ID_LAYOUT_ARQUIVO_EXP_REC"}, {"IMPRIMIR_PESO_PADRAO_DANFE"}, {"SEQUENCIAL_MODELO_ROTULO"},
    {"COBRAR_FRETE_VENDA"}, {"CODIGO_MODALIDADE_FRETE"}, {"UTILIZA_DIAS_FIXOS_VENCIMENTO"}, {"TIPO_DIAS_PERMITIDOS"},
    {"DIAS_VENCIMENTO_PERMITIDOS"}, {"DIAS_SEMANA_PERMITIDOS"}, {"LIMITE_DATA_PRODUCAO"}, {"CONSUMIDOR_FINAL"},
    {"REGIME_RICMS_DECRETO_49113"}, {"ISENTO_SUBSTITUICAO_TRIBUTARIA"}, {"CALCULA_ICMSST_ANTECIPADO"},
    {"MOTIVO_ICMSST_ANTECIPADO"}, {"LIMINAR_EXCLUIR_ICMS_BASE_PIS"}, {"BENEFICIO_PIS_COFINS"}, {"ALIQUOTA_PIS"},
    {"ALIQUOTA_COFINS"}, {"OBS_PIS_COFINS_BENEFICIO"}, {"LIMITE_CREDITO_SOLICITADO", true},
    {"FORMA_ANALISE_CREDITO"}, {"BLOQUEIO_AUTOMATICO"}, {"QUANTIDADE_DIAS_BLOQUEIO"}, {"PERCENTUAL_MORA_DIARIA"},
    {"CODIGO_CONTA_CONTABIL"}, {"EXPORTAR_MODULO_PDV"}, {"DESCONTO_VENDA_ECF"}, {"DATA_CADASTRO", true},
};

// Puts each column name into forma and joins the results with commas. With "%1 = :%1" and
// atualizacao true, the two keys are skipped and the list starts "TIPO_PESSOA = :TIPO_PESSOA,
// RAZAO_SOCIAL = :RAZAO_SOCIAL". Both markers are filled by the one arg call, since it replaces
// every occurrence of %1.
QString Lista(const QString& forma, bool atualizacao)
{
    QStringList partes;
    for (const ColunaCliente& c : kColunas)
        if (!(atualizacao && c.soInsere))
            partes << forma.arg(QLatin1String(c.nome));
    return partes.join(QStringLiteral(", "));
}

// The row with the codes and descriptions the screen shows next to the stored ids.
QString Selecao()
{
    // Left joins keep the client when a stored id is empty or matches nothing; an inactive
    // delivery window loses only its description, because ATIVO is tested in the join. The joined
    // columns are not in kColunas, so the client's statements do not write them.
    // LIMITE_CREDITO_AJUSTADO: a limit of 5000 gives 5000; a limit of -1 without a request gives
    // 0; a limit of 0 with a request for 3000 gives 3000, and INFO_SITUACAO then says 'Pendente'.
    return QStringLiteral(
               "SELECT %1, S.CODIGO_SITUACAO, S.DESCRICAO DESCRICAO_SITUACAO, R.NOME DESCRICAO_REGIAO, "
               "TC.CODIGO_TIPO_CLIENTE, TC.DESCRICAO DESCRICAO_TIPO_CLIENTE, SE.CODIGO_SETOR_ENTREGA, SE.DESCRICAO "
               "DESCRICAO_SETOR_ENTREGA, TCA.CODIGO CODIGO_TIPO_CADASTRO, TCA.DESCRICAO DESCRICAO_TIPO_CADASTRO, "
               "CC.CONTA, CC.DESCRICAO DESCRICAO_CONTA, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO, "
               "J.DESCRICAO DESCRICAO_JANELA_ENTREGA, TT.DESCRICAO DESCRICAO_TIPO_TABELA, C.LIMITE_CREDITO, "
               "E.IGNORAR_CONSULTA_SEFAZ, TC.DETALHES DETALHE_TIPO_CLIENTE, NVL(TC.UTILIZA_TABELA_PRECO_PADRAO, 0) "
               "UTILIZA_TABELA_PRECO_PADRAO, TC.SEQUENCIAL_TABELA_PRECO TIPO_CLIENTE_SEQ_TABELA_PRECO, CV.DESCRICAO "
               "DESCRICAO_CANAL_VENDAS, TA.DESCRICAO DESCRICAO_TIPO_ATENDIMENTO, CT.DESCRICAO DESCRICAO_CLIENTE_TAMANHO, "
               "CM.DESCRICAO DESCRICAO_CLIENTE_METRAGEM, CF.DESCRICAO DESCRICAO_CLIENTE_FUNCIONARIO, PV.DESCRICAO "
               "DESCRICAO_PUBLICO_VENDAS, CN.DESCRICAO NIVEL, (SELECT LE.DESCRICAO FROM TORKA_VEN.LAYOUT_EXP LE WHERE "
               "LE.ID_LAYOUT_EXP = C.LAYOUT_ETQ_CLIENTE_EXPEDICAO) LAYOUT_ETQ_CLIENTE_DESCRICAO, (SELECT LA.DESCRICAO FROM "
               "TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC LA WHERE LA.ID_LAYOUT_ARQUIVO_EXP_REC = C.ID_LAYOUT_ARQUIVO_EXP_REC) "
               "DESCRICAO_LAYOUT, (SELECT AF.DESCRICAO FROM TORKA_VEN.ARQUIVO_FATURAMENTO AF WHERE "
               "AF.ID_ARQUIVO_FATURAMENTO = C.ID_ARQUIVO_FATURAMENTO) DESCRICAO_ARQUIVO_FATURAMENTO, (SELECT TF.DESCRICAO FROM "
               "TORKA_VEN.TIPO_FATURAMENTO TF WHERE TF.ID_TIPO_FATURAMENTO = C.ID_TIPO_FATURAMENTO) DESCRICAO_TIPO_FATURAMENTO, "
               "(SELECT AC.DESCRICAO FROM TORKA_FIN.TIPO_ANALISE_CREDITO AC WHERE AC.ID_TIPO_ANALISE_CREDITO = "
               "C.FORMA_ANALISE_CREDITO) DESC_FORMA_ANALISE_CREDITO, (SELECT %2 FROM TORKA_FIN.CIDADE_REGIAO CR "
               "JOIN TORKA_FIN.CIDADE CI ON CI.ID_CIDADE = CR.ID_CIDADE WHERE CR.ID_CIDADE_REGIAO = C.ID_CIDADE_REGIAO) "
               "DESCRICAO_CIDADE_REGIAO, LS.VALOR_SOLICITADO, LS.SITUACAO, CASE WHEN C.LIMITE_CREDITO > 0 THEN 'Aprovado' "
               "ELSE 'Pendente' END INFO_SITUACAO, CASE WHEN C.LIMITE_CREDITO > 0 THEN "
               "C.LIMITE_CREDITO WHEN LS.ID_LIMITE_SOLICITACAO IS NULL AND C.LIMITE_CREDITO < 0 THEN 0 ELSE "
               "LS.VALOR_SOLICITADO END LIMITE_CREDITO_AJUSTADO FROM TORKA_FIN.CLIENTE C "
               "LEFT JOIN TORKA_FIN.LIMITE_SOLICITACAO LS ON LS.ID_LIMITE_SOLICITACAO = C.ID_LIMITE_SOLICITACAO "
               "LEFT JOIN TORKA_VEN.CANAL_VENDAS CV ON CV.ID_CANAL_VENDAS = C.ID_CANAL_VENDAS "
               "LEFT JOIN TORKA_VEN.TIPO_ATENDIMENTO TA ON TA.ID_TIPO_ATENDIMENTO = C.ID_TIPO_ATENDIMENTO "
               "LEFT JOIN TORKA_FIN.CLIENTE_TAMANHO CT ON CT.ID_CLIENTE_TAMANHO = C.ID_CLIENTE_TAMANHO "
               "LEFT JOIN TORKA_FIN.CLIENTE_METRAGEM CM ON CM.ID_CLIENTE_METRAGEM = C.ID_CLIENTE_METRAGEM "
               "LEFT JOIN TORKA_FIN.CLIENTE_FUNCIONARIOS CF ON CF.ID_CLIENTE_FUNCIONARIOS = C.ID_CLIENTE_FUNCIONARIOS "
               "LEFT JOIN TORKA_VEN.PUBLICO_VENDAS PV ON PV.ID_PUBLICO_VENDAS = C.ID_PUBLICO_VENDAS "
               "LEFT JOIN TORKA_FIN.CLIENTE_NIVEIS CN ON CN.ID_CLIENTE_NIVEIS = C.ID_CLIENTE_NIVEIS "
               "LEFT JOIN TORKA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE "
               "LEFT JOIN TORKA_FIN.REGIAO_VENDA R ON R.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA "
               "LEFT JOIN TORKA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE "
               "LEFT JOIN TORKA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = C.ID_SETOR_ENTREGA "
               "LEFT JOIN TORKA_FIN.TIPO_CADASTRO TCA ON TCA.ID_TIPO_CADASTRO = C.ID_TIPO_CADASTRO "
               "LEFT JOIN TORKA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL "
               "LEFT JOIN TORKA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO "
               "LEFT JOIN TORKA_VEN.JANELA_ENTREGA J ON J.ID_JANELA_ENTREGA = C.ID_JANELA_ENTREGA AND NVL(J.ATIVO, 0) = 1 "
               "LEFT JOIN TORKA_VEN.TIPO_TABELA TT ON TT.ID_TIPO_TABELA = C.ID_TIPO_TABELA "
               "LEFT JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
               "WHERE C.ID_ENTIDADE = :ID_ENTIDADE")
        .arg(Lista(QStringLiteral("C.%1"), false), QLatin1String(kDescricaoRota));
}

// The constant defaults of a new client row.
struct Padrao {
    const char* coluna;
    const char* texto; // null: the number
    double numero;
};
// The text is used when there is one, otherwise the number: ESPECIE_PAGAMENTO gets "CO" and its 0
// is ignored, BLOQUEIO_AUTOMATICO gets 1.
constexpr Padrao kPadroes[] = {
    {"ESPECIE_PAGAMENTO", "CO", 0}, {"TIPO_TROCA", "CH", 0}, {"ORIGEM", "C", 0}, {"QUEBRA_NOTA_LINHA", nullptr, 0},
    {"BLOQUEIO_AUTOMATICO", nullptr, 1}, {"INCLUIR_TAXA_ADICIONAL", nullptr, 0},
    {"PERMITIR_DESCONTO_ESPECIAL", nullptr, 0}, {"REGIME_RICMS_DECRETO_49113", nullptr, 0},
    {"INCLUIR_TELEMARKETING", nullptr, 0}, {"BENEFICIO_PIS_COFINS", nullptr, 0},
    {"UTILIZA_PARAMETRO_EXPORTACAO", nullptr, 1}, {"OBS_PIS_COFINS_BENEFICIO", nullptr, 0},
    {"ISENTA_PEPS", nullptr, 0}, {"CONSUMIDOR_FINAL", nullptr, 0}, {"ISENTO_SUBSTITUICAO_TRIBUTARIA", nullptr, 0},
    {"ORGAO_PUBLICO", nullptr, 0}, {"EXPORTAR_MODULO_PDV", nullptr, 0}, {"BANDEJADO", nullptr, 0},
    {"EXIGE_INF_PEDIDO_COMPRA_XML", nullptr, 0}, {"PERMITE_EXPEDIR_PROD_VENCIDO", nullptr, 0},
    {"COBRAR_FRETE_VENDA", nullptr, 0}, {"STATUS_COMPRA", nullptr, 1}, {"UTILIZA_DIAS_FIXOS_VENCIMENTO", nullptr, 0},
    {"FORMA_ANALISE_CREDITO", nullptr, 1}, {"CALCULA_ICMSST_ANTECIPADO", nullptr, 0},
    {"LIMINAR_EXCLUIR_ICMS_BASE_PIS", nullptr, 0}, {"ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", nullptr, 0},
    {"MOTIVO_ICMSST_ANTECIPADO", nullptr, 0}, {"IMPRIMIR_PESO_PADRAO_DANFE", nullptr, 0},
    {"DESCONTO_VENDA_ECF", nullptr, 0},
};
// 08:00 as a fraction of the day.
constexpr double kOitoHoras = 8.0 / 24.0;

// The entity's columns a new client row copies, and where they go.
constexpr std::pair<const char*, const char*> kDaEntidade[] = {
    {"TIPO_PESSOA", "TIPO_ENTIDADE"}, {"RAZAO_SOCIAL", "NOME"}, {"NOME_FANTAZIA", "FANTASIA"}, {"CGC", "CPF_CNPJ"},
    {"INSCRICAO_ESTADUAL", "RG_INSCRICAO"}, {"ENDERECO", "ENDERECO"}, {"NUMERO", "NUMERO"}, {"BAIRRO", "BAIRRO"},
    {"CEP", "CEP"}, {"CIDADE", "CIDADE"}, {"UF", "UF"}, {"FONE", "FONE"}, {"FAX", "FAX"}, {"E_MAIL", "E_MAIL"},
    {"CAIXA_POSTAL", "CAIXA_POSTAL"}, {"CONTATO", "CONTATO"}, {"CNPJ_COBRANCA", "CPF_CNPJ"},
    {"CEP_COBRANCA", "CEP"}, {"CIDADE_COBRANCA", "CIDADE"}, {"UF_COBRANCA", "UF"}, {"ENDERECO_COBRANCA", "ENDERECO"},
    {"NUMERO_COBRANCA", "NUMERO"}, {"BAIRRO_COBRANCA", "BAIRRO"}, {"CAIXA_POSTAL_COBRANCA", "CAIXA_POSTAL"},
    {"FONE_COBRANCA", "FONE"}, {"FAX_COBRANCA", "FAX"}, {"E_MAIL_COBRANCA", "E_MAIL"},
};

// Erro leaves the switch for the common return, so a value outside the three would show as an
// error too.
ui::MsgDlgType Dialogo(TipoMensagem t)
{
    switch (t) {
    case TipoMensagem::Aviso:
        return ui::MsgDlgType::Warning;
    case TipoMensagem::Informacao:
        return ui::MsgDlgType::Information;
    case TipoMensagem::Erro:
        break;
    }
    return ui::MsgDlgType::Error;
}

// The statement must have exactly the one parameter named. Only the presence of a row counts,
// never its content, so the callers select a constant.
bool Existe(const char* sql, const char* parametro, const Variant& valor)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QLatin1String(sql));
    q.ParamByName(QLatin1String(parametro)).SetValue(valor);
    q.Open();
    return !q.IsEmpty();
}

} // namespace

void MostraRecusa(const Recusa& r) { ui::MessageDlg(r.mensagem, Dialogo(r.tipo), ui::mbOK); }

// Turns a database error into a refusal by looking for a known constraint name in its text, in any
// letter case. A message that contains TORKA_FIN.FIN0010_0060 becomes the warning about the
// exchange type and names TIPO_TROCA as the field. With no match the database's own text is shown
// as an error and no field is named.
Recusa RecusaGravacaoCliente(const QString& mensagemBanco)
{
    struct Regra {
        const char* nome;
        const char* mensagem;
        const char* campo;
    };
    static constexpr Regra kRegras[] = {
        {"TORKA_FIN.FIN0010_0051", "A situação do cliente não pode ser nula.", "CODIGO_SITUACAO"},
        {"TORKA_FIN.FIN0010_0060", "O tipo de troca não pode estar indefinido.", "TIPO_TROCA"},
        {"TORKA_FIN.FIN0010_0057", "A espécie de pagamento não pode estar indefinida.", "ESPECIE_PAGAMENTO"},
    };
    for (const Regra& r : kRegras)
        if (mensagemBanco.contains(QLatin1String(r.nome), Qt::CaseInsensitive))
            return Recusa{QString::fromUtf8(r.mensagem), TipoMensagem::Aviso, QLatin1String(r.campo)};
    return Recusa{QStringLiteral("Erro durante a gravação dos dados.\r") + mensagemBanco, TipoMensagem::Erro, {}};
}

CadastroCliente::CadastroCliente(CadastroEntidade& e) : entidade(e)
{
    // The default way to show a refusal. The checks of this class call mostra, not the dialog, so
    // replacing it changes them all.
    mostra = MostraRecusa;
    qryCliente.Name = QStringLiteral("qryCliente");
    qryCliente.SetDatabaseName(QStringLiteral("Data_Base"));
    qryCliente.SQL().SetText(Selecao());
    // With cached updates a post stays in memory and the statements below run only in
    // ApplyUpdates. GravaCliente depends on this to keep the writing inside its savepoint.
    qryCliente.SetCachedUpdates(true);
    qryCliente.SetUpdateObject(&updCliente);
    // Both lists come from the same array with the same filter, so each column stands opposite its
    // own parameter.
    updCliente.InsertSQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE (%1) VALUES (%2)")
                                       .arg(Lista(QStringLiteral("%1"), false), Lista(QStringLiteral(":%1"), false)));
    // The row is found by the entity id it was read with; the id itself is an insert-only column
    // and is not in the SET list.
    updCliente.ModifySQL().SetText(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET %1 WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE")
                                       .arg(Lista(QStringLiteral("%1 = :%1"), true)));
    updCliente.DeleteSQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryCliente.AfterInsert = [this](db::Dataset&) { aoInserir(); };
    qryCliente.BeforePost = [this](db::Dataset&) { antesGravar(); };
    // Shows the failure at once, in the words of RecusaGravacaoCliente, and stops the update. The
    // flag tells GravaCliente that the write failed and that the message was already shown.
    qryCliente.OnUpdateError = [this](db::Dataset&, const db::DatabaseError& erro, db::UpdateKind, db::UpdateAction& acao) {
        recusado_ = true;
        mostra(RecusaGravacaoCliente(erro.Message()));
        acao = db::UpdateAction::Abort;
    };
}

void CadastroCliente::Abre()
{
    // Must come before the query opens: an entity without a client row goes straight to Append,
    // and aoInserir already reads the configuration.
    configuracao = ConfiguracaoCliente::Le();
    qryCliente.Close();
    qryCliente.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade.IdEntidade());
    qryCliente.Open();
    if (qryCliente.IsEmpty())
        qryCliente.Append();
    else if (qryCliente.FieldByName(QStringLiteral("ORIGEM")).AsString().isEmpty()) {
        // An old row without an origin gets the same "C" as a new one. This leaves the query in
        // edit state, so the client counts as changed although the user has typed nothing.
        qryCliente.Edit();
        qryCliente.FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("C"));
    }
}

// Returns the first thing still missing before the form may close, or nothing when it may. The
// tests go from exemption to demand: registration date, registration type, owner, sales agent.
std::optional<Recusa> CadastroCliente::FaltaParaFechar() const
{
    const db::Field& cadastro = entidade.qryEntidade.FieldByName(QStringLiteral("DATA_CADASTRO"));
    // The time of day is dropped and the limit day itself is still exempt, as is an entity without
    // a registration date.
    if (cadastro.IsNull() || cadastro.Value().AsDateTime().toQDate() <= QDate(2004, 1, 5))
        return std::nullopt;
    db::Query tipo(QStringLiteral("Data_Base"));
    tipo.SQL().SetText(QStringLiteral("SELECT NVL(PROPRIETARIO, 0), NVL(AGENTE_VENDA, 0) FROM TORKA_FIN.TIPO_CADASTRO WHERE "
                                      "CODIGO = :CODIGO"));
    tipo.ParamByName(QStringLiteral("CODIGO")).SetAsString(qryCliente.FieldByName(QStringLiteral("CODIGO_TIPO_CADASTRO")).AsString());
    tipo.Open();
    // An empty or unknown type code finds no row and demands nothing. One of the two flags is
    // enough to go on: with PROPRIETARIO 1 and AGENTE_VENDA 0, both checks below still run.
    if (tipo.IsEmpty() || (tipo.Fields(0).AsInteger() != 1 && tipo.Fields(1).AsInteger() != 1))
        return std::nullopt;
    const Variant codigo = qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value();
    // Client type 14 skips the owner check but not the agent check after it. A link to owner 0
    // does not count as an owner.
    if (qryCliente.FieldByName(QStringLiteral("CODIGO_TIPO_CLIENTE")).AsInteger() != 14 &&
        !Existe("SELECT 1 FROM TORKA_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = :CODIGO AND ID_CLIENTE_PROPRIETARIO <> 0",
                "CODIGO", codigo))
        return Recusa{QStringLiteral("É necessário incluir o proprietário"), TipoMensagem::Aviso, {}};
    if (!Existe("SELECT 1 FROM TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :CODIGO", "CODIGO", codigo))
        return Recusa{QStringLiteral("É necessário incluir o Agente de Venda!"), TipoMensagem::Aviso, {}};
    return std::nullopt;
}

// Compares the whole value with one letter, which works because aoInserir stores only the first
// letter of the entity's type.
bool CadastroCliente::Estrangeiro() const { return qryCliente.FieldByName(QStringLiteral("TIPO_PESSOA")).AsString() == u"E"; }

// Also true right after Abre for an entity that is not yet a client, since Abre has appended a
// row.
bool CadastroCliente::EmEdicao() const
{
    return qryCliente.State() == db::DataSetState::Edit || qryCliente.State() == db::DataSetState::Insert;
}

// Runs after each insert on the query and gives the new row its starting values. The row is still
// only in memory, and the user can change these values before saving.
void CadastroCliente::aoInserir()
{
    const auto campo = [this](const char* nome) -> db::Field& { return qryCliente.FieldByName(QLatin1String(nome)); };
    const db::Query& e = entidade.qryEntidade;
    campo("ID_ENTIDADE").SetValue(e.FieldByName(QStringLiteral("ID_ENTIDADE")).Value());
    // One entity column may feed two of the client: ENDERECO fills both the main and the billing
    // address, CPF_CNPJ fills CGC and CNPJ_COBRANCA.
    for (const auto& [coluna, origem] : kDaEntidade)
        campo(coluna).SetValue(e.FieldByName(QLatin1String(origem)).Value());
    // Has to follow the copy above, which brings the entity's type in full; the comparisons with
    // "E" and "J" need the single letter.
    campo("TIPO_PESSOA").SetAsString(campo("TIPO_PESSOA").AsString().left(1));
    // The database server's day, without the time, so a wrong clock on the workstation does not
    // matter.
    campo("DATA_CADASTRO").SetValue(Variant(DateTime::fromQDate(DataServidor().toQDate())));
    for (const Padrao& p : kPadroes)
        campo(p.coluna).SetValue(p.texto ? Variant(QString::fromLatin1(p.texto)) : Variant(p.numero));
    // Monday to Saturday get 8 / 24, about 0.333 of a day. The columns are insert-only, so saving
    // an existing client leaves its hours alone.
    for (const char* dia : {"COMPRA_SEG_HORARIO", "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO", "COMPRA_QUI_HORARIO",
                            "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO"})
        campo(dia).SetValue(Variant(kOitoHoras));
    campo("QUEBRA_NOTA_ITENS").SetValue(Variant(configuracao.calculoFaturamento == u"METODO_C" ? 1 : 0));
    // Neither table above sets this rate, so a new row normally takes the company's. If the
    // company has no parameter row, the field stays as it was.
    if (campo("PERCENTUAL_MORA_DIARIA").AsFloat() == 0) {
        db::Query p(QStringLiteral("Data_Base"));
        p.SQL().SetText(QStringLiteral("SELECT PERCENTUAL_MORA_DIARIA FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
        p.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(configuracao.empresa);
        p.Open();
        if (!p.IsEmpty())
            campo("PERCENTUAL_MORA_DIARIA").SetValue(p.Fields(0).Value());
    }
}

void CadastroCliente::antesGravar()
{
    // Runs before each post. Throwing EAbort after the message stops the post, and GravaCliente
    // turns it into a plain false. The defaults below come after the check, so the check sees the
    // values as they were entered.
    if (auto r = VerificaCliente(qryCliente, configuracao, mostra)) {
        mostra(*r);
        throw EAbort();
    }
    // Only a new row gets "0" for a missing state registration, and only when the field is null;
    // an existing client keeps its null.
    if (qryCliente.State() == db::DataSetState::Insert && qryCliente.FieldByName(QStringLiteral("INSCRICAO_ESTADUAL")).IsNull())
        qryCliente.FieldByName(QStringLiteral("INSCRICAO_ESTADUAL")).SetAsString(QStringLiteral("0"));
    // Unlike the one above, this default also repairs existing rows when they are next saved.
    if (qryCliente.FieldByName(QStringLiteral("IMPRIMIR_PESO_PADRAO_DANFE")).IsNull())
        qryCliente.FieldByName(QStringLiteral("IMPRIMIR_PESO_PADRAO_DANFE")).SetValue(Variant(0));
}

// A foreign client passes without a lookup. An empty code fails silently, an unknown one fails
// with a message, so a caller that gets false cannot tell whether the user was told. The code is
// looked up exactly as given; the caller trims it.
bool CadastroCliente::ValidaCEP(const QString& cep)
{
    if (Estrangeiro())
        return true;
    if (cep.trimmed().isEmpty())
        return false;
    if (Existe("SELECT 1 FROM TORKA_FIN.CEP WHERE CEP = :CEP", "CEP", Variant(cep)))
        return true;
    mostra(Recusa{QStringLiteral("O CEP %1 não está cadastrado.").arg(cep), TipoMensagem::Informacao, {}});
    return false;
}

void CadastroCliente::CepCobrancaSaida()
{
    // The fields are written below, which needs the query in edit or insert state; just moving
    // through a client that is not being edited must do nothing.
    if (!EmEdicao())
        return;
    const auto campo = [this](const char* nome) -> db::Field& { return qryCliente.FieldByName(QLatin1String(nome)); };
    const QString cep = campo("CEP_COBRANCA").AsString().trimmed();
    // The order of the conditions matters: ValidaCEP may show a message, so it is not called for
    // an empty code. The street is filled only when it is blank, so one already typed is kept.
    if (!cep.isEmpty() && ValidaCEP(cep) && campo("ENDERECO_COBRANCA").AsString().trimmed().isEmpty())
        campo("ENDERECO_COBRANCA").SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.CEP"), QStringLiteral("LOGRADOURO"),
                                                         QStringLiteral("CEP"), {}, Variant(cep)));
    db::Query cidade(QStringLiteral("Data_Base"));
    cidade.SQL().SetText(QStringLiteral("SELECT C.DESCRICAO, C.UF FROM TORKA_FIN.CIDADE C JOIN TORKA_FIN.CEP CEP ON "
                                        "CEP.CODIGO_CIDADE = C.ID_CIDADE WHERE CEP.CEP = :CEP"));
    cidade.ParamByName(QStringLiteral("CEP")).SetAsString(cep);
    cidade.Open();
    // A city that is found always replaces city and state. When none is found, they are cleared if
    // aprovacaoLimiteCredito is on, and otherwise keep what they had.
    if (!cidade.IsEmpty() || configuracao.aprovacaoLimiteCredito) {
        campo("CIDADE_COBRANCA").SetValue(cidade.IsEmpty() ? Variant() : cidade.Fields(0).Value());
        campo("UF_COBRANCA").SetValue(cidade.IsEmpty() ? Variant() : cidade.Fields(1).Value());
    }
    // A separate test from ValidaCEP, which accepts any code for a foreign client and does not
    // look at the city; here the code must also lead to a city.
    if (!cep.isEmpty() && cidade.IsEmpty())
        mostra(Recusa{QStringLiteral("CEP Inválido!!"), TipoMensagem::Aviso, {}});
}

bool CadastroCliente::ValidaCNPJMatriz()
{
    const QString cnpj = qryCliente.FieldByName(QStringLiteral("CGC_MATRIZ")).AsString();
    // Only a company has a head office to check, and leaving the number empty is allowed.
    if (qryCliente.FieldByName(QStringLiteral("TIPO_PESSOA")).AsString() != u"J" || cnpj.trimmed().isEmpty())
        return true;
    // The number made only of nines is refused without asking the database. Otherwise the database
    // function decides: any answer but 'N' accepts, while a null answer returns no row and so
    // refuses.
    if (cnpj != u"99.999.999/9999-99" &&
        Existe("SELECT 1 FROM DUAL WHERE TORKA_MAT.CNPJ(:CNPJ) <> 'N'", "CNPJ", Variant(cnpj)))
        return true;
    mostra(Recusa{QStringLiteral("CNPJ Matriz inválido! "), TipoMensagem::Informacao, QStringLiteral("CGC_MATRIZ")});
    return false;
}

// The billing postal code must be known, with its city (by the city's key, as every postal
// code names it), before anything is written; a foreign entity passes. The local postal-code tables answer (also where the installation
// switches the postal-code service on: this editor has no service client).
bool CadastroCliente::cepCobrancaAceito()
{
    const QString cep = qryCliente.FieldByName(QStringLiteral("CEP_COBRANCA")).AsString();
    // The type comes from the entity, not from the client row, and is cut to its first letter. A
    // foreign entity is accepted before the query runs. For the others an empty code matches no
    // row and is refused like an unknown one.
    if (entidade.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString().left(1) == u"E" ||
        Existe("SELECT 1 FROM TORKA_FIN.CEP CEP JOIN TORKA_FIN.CIDADE C ON C.ID_CIDADE = CEP.CODIGO_CIDADE WHERE CEP.CEP = :CEP",
               "CEP", Variant(cep)))
        return true;
    mostra(Recusa{QStringLiteral("CEP não encontrado!"),
                  configuracao.utilizaWebserviceCep ? TipoMensagem::Erro : TipoMensagem::Aviso,
                  QStringLiteral("CEP_COBRANCA")});
    return false;
}

// Returns true once the row is written. A refused check or write returns false with its message
// shown, the typed values kept and the query still in edit; other errors are thrown to the caller
// after the rollback.
bool CadastroCliente::GravaCliente()
{
    // Taken first, because the state changes during the save and the steps below still need to
    // know whether the client is new.
    inserindoNovo = qryCliente.State() == db::DataSetState::Insert;
    TEntidade e;
    entidade.PegaDadosEntidade(e);
    // Opens the row even when the user changed nothing in it, so that the entity's data can be
    // copied into it.
    if (!EmEdicao())
        qryCliente.Edit();
    const auto campo = [this](const char* nome) -> db::Field& { return qryCliente.FieldByName(QLatin1String(nome)); };
    // A new client takes the entity's code. It is set only here, as the update would not write it.
    if (inserindoNovo)
        campo("CODIGO_CLIENTE").SetValue(Variant(e.CodigoEntidade));
    // From here on the entity wins: name, address and document data typed there replace what the
    // client row held, at each save.
    campo("ID_ENTIDADE").SetValue(Variant(e.ID));
    campo("TIPO_PESSOA").SetAsString(e.TipoPessoa);
    campo("UF").SetAsString(e.UF);
    campo("CEP").SetAsString(e.CEP);
    campo("CIDADE").SetAsString(e.Cidade);
    campo("FONE").SetAsString(e.Fone);
    campo("INSCRICAO_ESTADUAL").SetAsString(e.IE);
    campo("NOME_FANTAZIA").SetAsString(e.Fantasia);
    campo("RAZAO_SOCIAL").SetAsString(e.Nome);
    campo("ENDERECO").SetAsString(e.Endereco);
    campo("NUMERO").SetAsString(e.Numero);

    // Comes before the transaction and the savepoint, so a refusal here leaves nothing to undo in
    // the database.
    if (!cepCobrancaAceito())
        return false;

    // The entity's "Ignorar consulta da SEFAZ" shown here, when changed on an existing client.
    const db::Field& ignorar = campo("IGNORAR_CONSULTA_SEFAZ");
    // The flag belongs to the entity's table and comes in through a join, so the client's UPDATE
    // does not carry it. It is written apart when it differs from the value read, for example "0"
    // turned into "1", unless the entity itself is being edited at that moment. Both this test and
    // the value are taken before ApplyUpdates, while old and new values can still be compared.
    const bool gravaIgnorar = !inserindoNovo && ignorar.AsString() != ignorar.OldValue().AsString() &&
                              !(entidadeEmEdicao && entidadeEmEdicao());
    const Variant valorIgnorar = ignorar.Value();

    // A savepoint needs an open transaction around it. Rolling back to it undoes this save alone
    // and keeps what the entity editor and the child lists wrote before.
    entidade.GaranteTransacao();
    db::Savepoint ponto(entidade.Base());
    // Clears the mark of an earlier refused attempt; otherwise a corrected retry would be refused
    // too.
    recusado_ = false;
    try {
        qryCliente.ApplyUpdates();
        // Gives a database refusal the same way out as a failed check: rollback, then false,
        // without another message.
        if (recusado_)
            throw EAbort();
        // Inside the savepoint, so the client row and the entity's role as client are kept or
        // undone together.
        entidade.GravaRelacionamento(Papel::Cliente);
        if (gravaIgnorar) {
            db::Query q(QStringLiteral("Data_Base"));
            q.SQL().SetText(QStringLiteral(
                "UPDATE TORKA_VEN.ENTIDADE SET IGNORAR_CONSULTA_SEFAZ = :IGNORAR WHERE ID_ENTIDADE = :ID_ENTIDADE"));
            q.ParamByName(QStringLiteral("IGNORAR")).SetValue(valorIgnorar);
            q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(e.ID);
            q.ExecSQL();
        }
        ponto.Release();
    } catch (...) {
        ponto.RollbackTo();
        // Puts the row back in edit so the user can correct it and save again. The cache was not
        // committed, so the typed values are still pending.
        if (qryCliente.Active() && !EmEdicao())
            qryCliente.Edit();
        // Throws the caught exception again just to sort it by type: EAbort ends here, anything
        // else goes on to the caller.
        try {
            throw;
        } catch (const EAbort&) {
            // A refused check or write: its message was shown.
            return false;
        }
    }
    // Only after everything has succeeded: it marks the cached changes as written. Done earlier, a
    // retry after a failure would find nothing left to send.
    qryCliente.CommitUpdates();

    // Only for a new company, when a handler is set and the query is enabled for this entity. The
    // setting is tested last, so it is not looked up for saves that would not use it. The row is
    // written by now, and the result does not change the return value.
    if (inserindoNovo && e.TipoPessoa == u"J" && consultaSefaz &&
        ConsultaSefazHabilitada(QStringLiteral("ENTIDADE"), 0, e.ID))
        consultaSefaz(e.CGC, e.UF, configuracao.empresa, e.CodigoEntidade);
    return true;
}

void CadastroCliente::AtualizaTabelaPrecoTipoCliente(double codigoCliente, double sequencialTipoCliente)
{
    // The procedure's changes join the entity editor's transaction and are kept or lost with it.
    // There is no savepoint here, and an error goes to the caller.
    entidade.GaranteTransacao();
    db::Query q(qryCliente.DatabaseName());
    q.SQL().SetText(QStringLiteral(
        "BEGIN TORKA_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE(:SEQUENCIAL_TIPO_CLIENTE, :CODIGO_CLIENTE); END;"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE")).SetAsFloat(sequencialTipoCliente);
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente);
    q.ExecSQL();
}

// Gives the label and edit mask of the document for a type of person. "E" has a combined label and
// no mask; "F" is a person and anything else is treated as a company. With country code 55, "F"
// gives "CPF" with mascaraCpf. With another country and the name "RUC" configured for companies,
// "J" gives "RUC" with the foreign company mask.
DocumentoCliente DocumentoDoCliente(const QString& forma, const ConfiguracaoEntidade& cfg)
{
    if (forma == u"E")
        return {QStringLiteral("CNPJ/CPF"), {}};
    const bool fisica = forma == u"F";
    const QString padrao = fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    if (cfg.codigoPaisEmpresa == 55)
        return {padrao, fisica ? cfg.mascaraCpf : cfg.mascaraCnpj};
    const QString nomenclatura = (fisica ? cfg.exteriorNomenclaturaFisica : cfg.nomenclaturaRegistroExterior).trimmed();
    // Without a configured name the standard label stays, but with no mask, so any format can be
    // typed.
    if (nomenclatura.isEmpty())
        return {padrao, {}};
    return {nomenclatura, fisica ? cfg.exteriorMascaraPessoaFisica : cfg.exteriorMascaraPessoaJurid};
}

// Uses FindField and skips what is absent, so a dataset with only some of these columns can be
// passed.
void AplicaFormatosCliente(db::Dataset& cliente, const QString& forma, const ConfiguracaoEntidade& cfg)
{
    const auto campo = [&cliente](const char* nome) { return cliente.FindField(QLatin1String(nome)); };
    // The only format here that depends on forma, so the function must be called again when the
    // type of person changes.
    if (db::Field* f = campo("CGC"))
        f->SetEditMask(DocumentoDoCliente(forma, cfg).mascara);
    if (db::Field* f = campo("CGC_MATRIZ"))
        f->SetEditMask(cfg.mascaraCnpj);
    // Up to two letters, turned into capitals; the lower-case l makes each position optional.
    if (db::Field* f = campo("UF_COBRANCA"))
        f->SetEditMask(QStringLiteral(">ll"));
    // Display only: 1234.5 appears with a thousands separator and two decimals, and the stored
    // value is untouched.
    for (const char* nome : {"LIMITE_CREDITO", "LIMITE_CREDITO_AJUSTADO"})
        if (db::Field* f = campo(nome))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    if (db::Field* f = campo("DESCONTO_VENDA_ECF"))
        f->SetDisplayFormat(QStringLiteral("##0.00"));
}

} // namespace torka::registry
