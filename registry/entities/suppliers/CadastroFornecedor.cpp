#include "registry/entities/suppliers/CadastroFornecedor.h"

#include "core/U_TORKA.h"
#include "core/pix/ChavePix.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/ContasContabeisFornecedor.h"
#include "registry/entities/GravacaoNaTransacao.h"

#include <QStringList>

namespace torka::registry {

namespace {

namespace tc = modalidades::tipo_chave;

// The columns the editor writes, in the order of the insert; the first two are the key and
// are not changed by an update.
const char* const kColunas[] = {
    "ID_ENTIDADE", "CODIGO_FORNECEDOR", "TIPO_PESSOA", "CGC", "INSCRICAO_ESTADUAL", "RAZAO_SOCIAL",
    "NOME_FANTASIA", "CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CAIXA_POSTAL", "EMAIL", "FONE", "FAX",
    "CBO", "CGC_MATRIZ", "NOME_VENDEDOR", "CODIGO_BANCO", "CODIGO_AGENCIA", "DIGITO_AGENCIA",
    "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_CORRENTE", "TIPO_CONTA", "FORMA_LANCAMENTO", "TIPO_CHAVE", "CHAVE_PIX",
    "TIPO_FORNECEDOR", "SITUACAO", "PRECO_JUSTO", "QUALIDADE", "PONTUALIDADE", "ATENDIMENTO", "INDICE_DESEMPENHO",
    "CHEQUE_DEVOLVIDO", "CHEQUE_ROUBADO", "PROTESTO", "ACAO_JUDICIAL", "PONTUALIDADE_PAGTOS", "BALANCO_ATUAL",
    "BALANCO_ULTIMO", "BALANCO_PENULTIMO", "CODIGO_CONTA_CONTABIL", "ID_HISTORICO", "ID_LAYOUT_ORDEM_COMPRA",
    "ID_TIPO_FORNECEDOR", "FORMA_ENVIO_COTACAO", "ORGAO_EMISSOR_RG", "NUMERO_INSCRICAO_INSS", "SUJEITO_RETENCAO_IVA",
    "SUJEITO_PRAZO_FIXO_VECTO", "PREVIDENCIA_SOBRE_RECEITA_BRU", "SIF", "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
    "ORGAO_SANITARIO", "FORMA_CALCULO_DIFAL", "ID_LAYOUT_ARQUIVO_EXP_REC", "NATUREZA_ESTABELECIMENTO",
    "ID_LAYOUT_ETIQUETA_TERCEIROS", "FORMA_RECEPCAO_PROD_MAT",
};

// The payment columns whose change is audited.
const char* const kPagamento[] = {"FORMA_LANCAMENTO", "CODIGO_BANCO", "CODIGO_AGENCIA", "DIGITO_AGENCIA",
                                  "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_CORRENTE", "TIPO_CONTA", "TIPO_CHAVE",
                                  "CHAVE_PIX"};

QString Lista(const QString& forma, bool semChave)
{
    QStringList partes;
    for (const char* c : kColunas) {
        const QString nome = QLatin1String(c);
        if (semChave && (nome == u"ID_ENTIDADE" || nome == u"CODIGO_FORNECEDOR"))
            continue;
        partes << forma.arg(nome);
    }
    return partes.join(QStringLiteral(", "));
}

const QString kRecepcaoArquivo = QString::fromUtf8(kFormasRecepcao[1].texto);
const QString kRecepcaoCodbar = QString::fromUtf8(kFormasRecepcao[2].texto);

RecusaFornecedor Informacoes(const QString& texto, const char* campo = "")
{
    return {texto, AbaFornecedor::Informacoes, QLatin1String(campo)};
}

} // namespace

QString MensagemFormatoChave(const QString& tipo, const QString& daRotina)
{
    if (tipo == tc::Email)
        return QStringLiteral("Padrão tipo chave E-mail está incorreto! Por favor, verifique!");
    if (tipo == tc::CpfCnpj)
        return QStringLiteral("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!");
    if (tipo == tc::Telefone)
        return QStringLiteral("Padrão tipo chave Telefone está incorreto! Por favor, verifique!");
    return daRotina;
}

std::optional<QString> ConfereChaveAoSair(const QString& tipoChave, const QString& chave)
{
    const QString tipo = tipoChave.trimmed();
    if ((tipo != tc::Email && tipo != tc::CpfCnpj) || chave.trimmed().isEmpty())
        return std::nullopt;
    if (const std::optional<QString> r = modalidades::ConfereChave(tipo, chave))
        return MensagemFormatoChave(tipo, *r);
    return std::nullopt;
}

std::optional<RecusaFornecedor> ConferePagamento(const QString& formaLancamento, const QString& tipoChave,
                                                 const QString& chave, const QString& banco, const QString& agencia,
                                                 const QString& conta, const QString& digitoConta)
{
    const QString forma = formaLancamento.trimmed();
    const QString tipo = tipoChave.trimmed();
    if (forma == u"D" || tipo == tc::DadosBancarios) {
        if (banco.trimmed().isEmpty())
            return Informacoes(QStringLiteral("Atenção! É obrigatório informar o Banco! Por favor, verifique!!"), "CODIGO_BANCO");
        if (agencia.trimmed().isEmpty())
            return Informacoes(QStringLiteral("Atenção! É obrigatório informar a Agência! Por favor, verifique!!"),
                               "CODIGO_AGENCIA");
        if (conta.trimmed().isEmpty())
            return Informacoes(QStringLiteral("Atenção! É obrigatório informar a Conta! Por favor, verifique!!"),
                               "CONTA_CORRENTE_FORNECEDOR");
        if (digitoConta.trimmed().isEmpty())
            return Informacoes(QStringLiteral("Atenção! É obrigatório informar o Dígito da Conta! Por favor, verifique!"),
                               "DIGITO_CONTA_CORRENTE");
        return std::nullopt;
    }
    if (forma != u"P")
        return std::nullopt;
    if (tipo.isEmpty())
        return Informacoes(QStringLiteral("Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!"),
                           "TIPO_CHAVE");
    if (chave.trimmed().isEmpty())
        return Informacoes(QStringLiteral("Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!"), "CHAVE_PIX");
    // The key's form is the payment modality's own rule, so a key this registry takes is one the
    // payment files can send.
    if (const std::optional<QString> r = modalidades::ConfereChave(tipo, chave)) {
        return RecusaFornecedor{MensagemFormatoChave(tipo, *r), AbaFornecedor::Nenhuma, {}};
    }
    return std::nullopt;
}

CadastroFornecedor::CadastroFornecedor(CadastroEntidade& entidade) : entidade_(entidade)
{
    qryFornecedor.Name = QStringLiteral("qryFornecedor");
    qryFornecedor.SetDatabaseName(QStringLiteral("Data_Base"));
    qryFornecedor.SQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(
        " SELECT F.*, B.NOME AS DESCRICAO_BANCO, CC.CONTA, CC.DESCRICAO AS DESCRICAO_CONTA, H.CODIGO_HISTORICO, H.DESCRICAO "
        "AS DESCRICAO_HISTORICO, T.CODIGO_TIPO_FORNECEDOR, T.DESCRICAO, L.DESCRICAO AS LAYOUT_ORDEM_COMPRA, LA.DESCRICAO AS "
        "DESCRICAO_MODELO_ARQUIVO, LE.DESCRICAO AS DESCRICAO_MODELO_ETIQUETA FROM "
        "TORKA_MAT.FORNECEDOR F LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO LEFT JOIN "
        "TORKA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL LEFT JOIN TORKA_FIS.HISTORICO H "
        "ON H.ID_HISTORICO = F.ID_HISTORICO LEFT JOIN TORKA_MAT.TIPO_FORNECEDOR T ON T.ID_TIPO_FORNECEDOR = "
        "F.ID_TIPO_FORNECEDOR LEFT JOIN TORKA_MAT.LAYOUT_ORDEM_COMPRA L ON L.ID_LAYOUT_ORDEM_COMPRA = "
        "F.ID_LAYOUT_ORDEM_COMPRA LEFT JOIN TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC LA ON LA.ID_LAYOUT_ARQUIVO_EXP_REC = "
        "F.ID_LAYOUT_ARQUIVO_EXP_REC LEFT JOIN TORKA_VEN.LAYOUT_ETIQUETA_TERCEIROS LE ON LE.ID_LAYOUT_ETIQUETA_TERCEIROS = "
        "F.ID_LAYOUT_ETIQUETA_TERCEIROS WHERE F.ID_ENTIDADE = :ID_ENTIDADE"));
    qryFornecedor.SetCachedUpdates(true);
    qryFornecedor.SetUpdateObject(&usqlFornecedor);
    usqlFornecedor.InsertSQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(" INSERT INTO TORKA_MAT.FORNECEDOR (%1) VALUES (%2)")
                                                                 .arg(Lista(QStringLiteral("%1"), false),
                                                                      Lista(QStringLiteral(":%1"), false)));
    usqlFornecedor.ModifySQL().SetText(QLatin1String(kProgramaFornecedor)
                                       + QStringLiteral(" UPDATE TORKA_MAT.FORNECEDOR SET %1 WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE")
                                             .arg(Lista(QStringLiteral("%1 = :%1"), true)));
    usqlFornecedor.DeleteSQL().SetText(QLatin1String(kProgramaFornecedor)
                                       + QStringLiteral(" DELETE FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryFornecedor.OnNewRecord = [this](db::Dataset&) { aoNovoRegistro(); };
}

void CadastroFornecedor::Abre()
{
    qryFornecedor.Close();
    qryFornecedor.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade_.IdEntidade());
    qryFornecedor.Open();
}

void CadastroFornecedor::GaranteRegistro()
{
    if (qryFornecedor.IsEmpty() && qryFornecedor.State() == db::DataSetState::Browse)
        qryFornecedor.Append();
}

bool CadastroFornecedor::Pendente() const
{
    return qryFornecedor.State() == db::DataSetState::Edit || qryFornecedor.State() == db::DataSetState::Insert;
}

void CadastroFornecedor::AplicaFormaRecepcao()
{
    if (!Pendente())
        return;
    const QString forma = qryFornecedor.FieldByName(QStringLiteral("FORMA_RECEPCAO_PROD_MAT")).AsString().trimmed();
    const bool arquivo = forma == u"0";
    const bool etiqueta = forma == u"1" || forma == u"4";
    if (!arquivo)
        for (const char* c : {"ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO"})
            qryFornecedor.FieldByName(QLatin1String(c)).Clear();
    if (!etiqueta)
        for (const char* c : {"ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA"})
            qryFornecedor.FieldByName(QLatin1String(c)).Clear();
}

std::optional<QString> CadastroFornecedor::ConfereModelo(ModeloRecepcao modelo)
{
    if (!Pendente())
        return std::nullopt;
    const bool arquivo = modelo == ModeloRecepcao::Arquivo;
    db::Field& id = qryFornecedor.FieldByName(arquivo ? QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC")
                                                       : QStringLiteral("ID_LAYOUT_ETIQUETA_TERCEIROS"));
    db::Field& descricao = qryFornecedor.FieldByName(arquivo ? QStringLiteral("DESCRICAO_MODELO_ARQUIVO")
                                                             : QStringLiteral("DESCRICAO_MODELO_ETIQUETA"));
    if (id.AsString().trimmed().isEmpty()) {
        descricao.Clear();
        return std::nullopt;
    }
    db::Query q(qryFornecedor.DatabaseName());
    q.SQL().SetText(QLatin1String(kProgramaFornecedor) +
                    (arquivo ? QStringLiteral(" SELECT DESCRICAO, NVL(ATIVO, 0), NVL(RECEPCAO, 0) FROM TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC "
                                              "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID")
                             : QStringLiteral(" SELECT DESCRICAO, NVL(ATIVO, 0), 1 FROM TORKA_VEN.LAYOUT_ETIQUETA_TERCEIROS WHERE "
                                              "ID_LAYOUT_ETIQUETA_TERCEIROS = :ID")));
    q.ParamByName(QStringLiteral("ID")).SetValue(id.Value());
    q.Open();
    const auto recusa = [&](const char* texto) {
        id.Clear();
        descricao.Clear();
        return std::optional<QString>(QString::fromUtf8(texto));
    };
    if (q.IsEmpty())
        return recusa(arquivo ? "O Modelo Arquivo escolhido não existe ou ainda não foi cadastrado!"
                              : "Modelo Etiqueta escolhido não existe ou ainda não foi cadastrado no Layout Etiqueta Terceiros!");
    if (q.Fields(1).AsInteger() == 0)
        return recusa(arquivo ? "O Modelo Arquivo escolhido não está Ativo! Por favor, verifique o Cadastro de Layout Arquivo "
                                "Expedição/Recepção!"
                              : "Modelo Etiqueta escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Etiqueta "
                                "Terceiros!");
    if (q.Fields(2).AsInteger() == 0)
        return recusa("O Modelo Arquivo escolhido não é do Tipo \"Recepção\"! Por favor, verifique o Cadastro de Layout Arquivo "
                      "Expedição/Recepção!");
    descricao.SetValue(q.Fields(0).Value());
    return std::nullopt;
}

QString CadastroFornecedor::PesquisaModelo(ModeloRecepcao modelo)
{
    return modelo == ModeloRecepcao::Arquivo
               ? QStringLiteral("SELECT ID_LAYOUT_ARQUIVO_EXP_REC \"Código\", DESCRICAO \"Descrição\" FROM "
                                "TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE RECEPCAO = 1 AND ATIVO = 1")
               : QStringLiteral("SELECT ID_LAYOUT_ETIQUETA_TERCEIROS \"Código\", DESCRICAO \"Descrição\", LEITURAS \"Leituras\" "
                                "FROM TORKA_VEN.LAYOUT_ETIQUETA_TERCEIROS WHERE ATIVO = 1");
}

void CadastroFornecedor::aoNovoRegistro()
{
    const auto define = [this](const char* nome, const Variant& v) { qryFornecedor.FieldByName(QLatin1String(nome)).SetValue(v); };
    const bool retencaoIva = RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).AsInteger() == 5860;
    define("TIPO_FORNECEDOR", Variant(QStringLiteral("M")));
    define("SITUACAO", Variant(QStringLiteral("A")));
    define("TIPO_CONTA", Variant(QStringLiteral("1")));
    for (const char* b : {"BALANCO_ATUAL", "BALANCO_ULTIMO", "BALANCO_PENULTIMO"})
        define(b, Variant(QStringLiteral("B")));
    for (const char* n : {"PRECO_JUSTO", "QUALIDADE", "PONTUALIDADE", "ATENDIMENTO"})
        define(n, Variant(0));
    define("FORMA_ENVIO_COTACAO", Variant(QStringLiteral("W")));
    define("FORMA_CALCULO_DIFAL", Variant(QStringLiteral("U")));
    define("SUJEITO_RETENCAO_IVA", Variant(retencaoIva ? 1 : 0));
    for (const char* n : {"SUJEITO_PRAZO_FIXO_VECTO", "PREVIDENCIA_SOBRE_RECEITA_BRU", "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
                          "NATUREZA_ESTABELECIMENTO"})
        define(n, Variant(0));
    define("FORMA_LANCAMENTO", Variant(QStringLiteral("B")));
}

std::optional<RecusaFornecedor> CadastroFornecedor::Confere()
{
    const auto texto = [this](const char* nome) { return qryFornecedor.FieldByName(QLatin1String(nome)).AsString().trimmed(); };
    const auto nulo = [this](const char* nome) { return qryFornecedor.FieldByName(QLatin1String(nome)).IsNull(); };
    const QString recepcao = texto("FORMA_RECEPCAO_PROD_MAT");
    if (recepcao == u"0" && nulo("ID_LAYOUT_ARQUIVO_EXP_REC"))
        return RecusaFornecedor{QStringLiteral("Campo Modelo Arquivo é obrigatório preenchimento!\r"
                                               "Foi selecionada a Forma Recepção Produtos/Materiais \"")
                                    + kRecepcaoArquivo + QStringLiteral("\"!"),
                                AbaFornecedor::Recebimento, QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC")};
    if (recepcao == u"1" && nulo("ID_LAYOUT_ETIQUETA_TERCEIROS"))
        return RecusaFornecedor{QStringLiteral("Campo Modelo Etiqueta obrigatório preenchimento!\r"
                                               "Foi selecionada a Forma Recepção Produtos/Materiais \"")
                                    + kRecepcaoCodbar + QStringLiteral("\"!"),
                                AbaFornecedor::Recebimento, QStringLiteral("ID_LAYOUT_ETIQUETA_TERCEIROS")};
    const ContaPropria conta = ConfereContaPropria(texto("CONTA"));
    if (conta.recusa)
        return RecusaFornecedor{conta.recusa->mensagem, AbaFornecedor::Contabilidade, QStringLiteral("CONTA")};
    qryFornecedor.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).SetValue(conta.codigo);
    // The posting history by its code (none when the code is empty or unknown).
    const QString historico = texto("CODIGO_HISTORICO");
    qryFornecedor.FieldByName(QStringLiteral("ID_HISTORICO"))
        .SetValue(historico.isEmpty() ? Variant()
                                      : RetornaCampo(QStringLiteral("TORKA_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"),
                                                     QStringLiteral("CODIGO_HISTORICO"), {}, Variant(historico)));
    // The supplier type by its code; none typed: the type of code 0 (none when there is none).
    const QString tipo = texto("CODIGO_TIPO_FORNECEDOR");
    bool numero = true;
    const int codigoTipo = tipo.isEmpty() ? 0 : tipo.toInt(&numero);
    const Variant idTipo = numero ? RetornaCampo(QStringLiteral("TORKA_MAT.TIPO_FORNECEDOR"), QStringLiteral("ID_TIPO_FORNECEDOR"),
                                                 QStringLiteral("CODIGO_TIPO_FORNECEDOR"), {}, Variant(codigoTipo))
                                  : Variant();
    if (!tipo.isEmpty() && idTipo.isNull())
        return RecusaFornecedor{QStringLiteral("Tipo Fornecedor Inválido !"), AbaFornecedor::Informacoes,
                                QStringLiteral("CODIGO_TIPO_FORNECEDOR")};
    qryFornecedor.FieldByName(QStringLiteral("ID_TIPO_FORNECEDOR")).SetValue(idTipo);
    if (texto("TIPO_FORNECEDOR") == u"P" && !texto("SIF").isEmpty() && texto("ORGAO_SANITARIO").isEmpty())
        return RecusaFornecedor{QStringLiteral("Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!"),
                                AbaFornecedor::Recebimento, QStringLiteral("ORGAO_SANITARIO")};
    if (texto("SIF").isEmpty() && !texto("ORGAO_SANITARIO").isEmpty())
        qryFornecedor.FieldByName(QStringLiteral("ORGAO_SANITARIO")).Clear();
    return ConferePagamento(texto("FORMA_LANCAMENTO"), texto("TIPO_CHAVE"), texto("CHAVE_PIX"), texto("CODIGO_BANCO"),
                            texto("CODIGO_AGENCIA"), texto("CONTA_CORRENTE_FORNECEDOR"), texto("DIGITO_CONTA_CORRENTE"));
}

std::optional<RecusaFornecedor> CadastroFornecedor::GravaFornecedor()
{
    if (!Pendente())
        return std::nullopt;
    const bool novo = qryFornecedor.State() == db::DataSetState::Insert;
    TEntidade e;
    entidade_.PegaDadosEntidade(e);
    const auto define = [this](const char* nome, const QString& v) {
        qryFornecedor.FieldByName(QLatin1String(nome)).SetValue(v.isEmpty() ? Variant() : Variant(v));
    };
    if (novo)
        qryFornecedor.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetValue(Variant(e.CodigoEntidade));
    qryFornecedor.FieldByName(QStringLiteral("ID_ENTIDADE")).SetValue(Variant(e.ID));
    define("TIPO_PESSOA", e.TipoPessoa);
    define("CGC", e.CGC);
    define("INSCRICAO_ESTADUAL", e.IE);
    define("RAZAO_SOCIAL", e.Nome);
    define("NOME_FANTASIA", e.Fantasia);
    define("CEP", e.CEP);
    define("ENDERECO", e.Endereco);
    define("NUMERO", e.Numero);
    define("BAIRRO", e.Bairro);
    define("CIDADE", e.Cidade);
    define("UF", e.UF);
    define("CAIXA_POSTAL", e.CaixaPostal);
    define("EMAIL", e.EMail);
    define("FONE", e.Fone);
    define("FAX", e.FAX);
    if (std::optional<RecusaFornecedor> r = Confere())
        return r;
    const QString tipo = qryFornecedor.FieldByName(QStringLiteral("TIPO_CHAVE")).AsString().trimmed();
    const QString chave = qryFornecedor.FieldByName(QStringLiteral("CHAVE_PIX")).AsString();
    if (!chave.trimmed().isEmpty())
        define("CHAVE_PIX", modalidades::NormalizaChave(tipo, chave));

    const QString auditoria = novo ? QString() : descreveMudancaPagamento();
    GravaNaTransacao(entidade_, qryFornecedor, [&] {
        if (!auditoria.isEmpty())
            auditaPagamento(auditoria);
        entidade_.GravaRelacionamento(Papel::Fornecedor);
    });
    return std::nullopt;
}

QString CadastroFornecedor::descreveMudancaPagamento() const
{
    QStringList antes;
    QStringList depois;
    for (const char* c : kPagamento) {
        const db::Field& f = qryFornecedor.FieldByName(QLatin1String(c));
        const QString velho = f.OldValue().isNull() ? QString() : f.OldValue().AsString();
        const QString novo = f.IsNull() ? QString() : f.AsString();
        if (velho.trimmed() == novo.trimmed())
            continue;
        antes << QLatin1String(c).toString().toLower() + u'=' + velho;
        depois << QLatin1String(c).toString().toLower() + u'=' + novo;
    }
    if (antes.isEmpty())
        return {};
    return QStringLiteral("Fornecedor %1: antes (%2); depois (%3)")
        .arg(qryFornecedor.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsString(), antes.join(QStringLiteral(", ")),
             depois.join(QStringLiteral(", ")));
}

void CadastroFornecedor::auditaPagamento(const QString& observacao)
{
    db::Query log(QStringLiteral("Data_Base"));
    log.SQL().SetText(QStringLiteral("INSERT INTO TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                                     "VALUES (USER, SYSDATE, :FORM, :ACAO, :OBSERVACAO)"));
    log.ParamByName(QStringLiteral("FORM")).SetAsString(QStringLiteral("F_Entidade2_Fornecedor"));
    log.ParamByName(QStringLiteral("ACAO")).SetAsString(QStringLiteral("Dados Bancários do Fornecedor"));
    log.ParamByName(QStringLiteral("OBSERVACAO")).SetAsString(observacao);
    log.ExecSQL();
}

} // namespace torka::registry
