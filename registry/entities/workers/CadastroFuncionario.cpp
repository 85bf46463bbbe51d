#include "registry/entities/workers/CadastroFuncionario.h"

#include "registry/entities/workers/DireitosFuncionario.h"
#include "registry/entities/workers/FolhaFuncionario.h"
#include "registry/entities/workers/PesquisasFuncionario.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"

#include <QStringList>

namespace torka::registry {

namespace {

// The record columns every user keeps (the key, the user name and the rights aside).
constexpr const char* kColunasRegistro[] = {
    "ID_ENTIDADE", "TIPO", "NOME", "SITUACAO", "CODIGO_EMPRESA", "CODIGO_RE", "REFERENCIA_NUMERICA",
    "CODIGO_OBJETO_CUSTO", "CONTA_CONTABIL", "CODIGO_FUNCAO", "ORGAO_EMISSOR_RG", "DATA_EMISSAO_RG", "UF_EMISSAO_RG",
    "CNH", "DATA_VALIDADE_CNH", "NUMERO_PIS", "ID_SEGURADORA", "CODIGO_SEGURO", "DATA_VIGENCIA_SEGURO",
    "CUSTO_HORA_NORMAL", "CUSTO_HORA_EXTRA", "CUSTO_HORA_TERCEIRO", "SEXO", "CASADO_BRASILEIRO", "DEFICIENTE_FISICO",
    "TIPO_DEFICIENCIA", "DATA_ADMISSAO", "DATA_ULTIMO_EXAME", "DATA_DEMISSAO", "DATA_NASCIMENTO",
    "ID_OCORRENCIA_SEFIP", "NOME_MAE", "ID_ESTADO_CIVIL", "ID_NACIONALIDADE", "ID_NACIONALIDADE_PAI",
    "ID_NACIONALIDADE_MAE", "ID_COR_RACA",
    "LOCAL_NASCIMENTO", "UF_NASCIMENTO", "NATURALIZADO", "DATA_CHEGADA", "NOME_CONJUGE", "NOME_PAI", "NUMERO_CARTEIRA_TRABALHO", "SERIE_CARTEIRA_TRABALHO", "DATA_EMISSAO_CARTEIRA", "UF_EMISSAO_CARTEIRA", "TITULO_ELEITOR", "ZONA_TITULO_ELEITOR", "SECAO_TITULO_ELEITOR", "NUMERO_CARTEIRA_RESERVISTA", "CATEGORIA_RESERVISTA", "CODIGO_BANCO_FGTS", "CODIGO_AGENCIA_FGTS", "DIGITO_AGENCIA_FGTS", "CONTA_FGTS", "DIGITO_CONTA_FGTS", "SITUACAO_BLOQUEIO",
    "GRUPO_SANGUINEO"};

QStringList ColunasRegistro()
{
    QStringList c;
    for (const char* n : kColunasRegistro)
        c << QLatin1String(n);
    for (const char* n : ColunasFolha())
        c << QLatin1String(n);
    return c;
}

QStringList ColunasDireitos()
{
    QStringList c{QStringLiteral("USERNAME")};
    for (const Direito& d : Direitos())
        c << QLatin1String(d.coluna);
    return c;
}

QString Atribuicoes(const QStringList& colunas)
{
    QStringList partes;
    for (const QString& c : colunas)
        partes << c + QStringLiteral(" = :") + c;
    return partes.join(QStringLiteral(", "));
}

Variant Valor(const QString& sql, const std::initializer_list<std::pair<const char*, Variant>>& params)
{
    return PrimeiroValor(sql, params);
}

Recusa Informa(const QString& mensagem, const char* campo)
{
    return Recusa{mensagem, TipoMensagem::Informacao, QLatin1String(campo)};
}

} // namespace

bool UsuarioAdministrador() { return UsuarioPossuiRole(QLatin1String(kRoleAdministrador)); }

bool UsuarioDoBancoComRoleAplicacao(const QString& nome)
{
    return !Valor(QStringLiteral("SELECT U.NAME FROM SYS.USER$ U WHERE U.NAME = :NOME AND U.TYPE# = 1 AND EXISTS "
                                 "(SELECT 1 FROM SYS.SYSAUTH$ A, SYS.USER$ R WHERE A.GRANTEE# = U.USER# AND "
                                 "A.PRIVILEGE# = R.USER# AND R.NAME = :ROLE)"),
                  {{"NOME", Variant(nome.trimmed().toUpper())}, {"ROLE", Variant(QLatin1String(kRoleAplicacao))}})
                .isNull();
}

CadastroFuncionario::CadastroFuncionario(CadastroEntidade& entidade, const QString& tipo) : entidade_(entidade), tipo_(tipo)
{
    qryFuncionario.Name = QStringLiteral("qryFuncionario");
    qryFuncionario.SetDatabaseName(QStringLiteral("Data_Base"));
    qryFuncionario.SQL().SetText(QStringLiteral("SELECT F.*, EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, ") + ColunasDescricaoFuncionario() + QStringLiteral(
        ", "
        // The dismissal's texts: code (or id) and description of its cause, notice and CAGED movement.
        "(SELECT T.CODIGO || ' - ' || T.DESCRICAO FROM TORKA_RH.CAUSA_DEMISSAO T WHERE T.ID_CAUSA_DEMISSAO = "
        "F.ID_CAUSA_DEMISSAO) CAUSA_DEMISSAO, (SELECT T.ID_TIPO_AVISO || ' - ' || T.DESCRICAO FROM TORKA_RH.TIPO_AVISO T "
        "WHERE T.ID_TIPO_AVISO = F.ID_TIPO_AVISO) DESCRICAO_TIPO_AVISO, (SELECT T.CODIGO || ' - ' || T.DESCRICAO FROM "
        "TORKA_RH.CAGED T WHERE T.ID_CAGED = F.ID_CAGED_DEMISSAO) DESCRICAO_CAGEDD"
        // A row without a valid company is not shown.
        " FROM TORKA_RH.FUNCIONARIO F JOIN TORKA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = F.CODIGO_EMPRESA "
        "WHERE F.ID_ENTIDADE = :ID_ENTIDADE AND F.TIPO = :TIPO AND (:CODIGO_RE = 0 OR F.CODIGO_RE = :CODIGO_RE) "
        "AND (:CODIGO_EMPRESA = 0 OR F.CODIGO_EMPRESA = :CODIGO_EMPRESA) "
        // An outside worker's rows show only while the entity holds the role's link.
        "AND (F.TIPO <> 'TR' OR EXISTS (SELECT 1 FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE R JOIN TORKA_VEN.TIPO_ENTIDADE T ON "
        "T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE WHERE R.ID_ENTIDADE = F.ID_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 10)) "
        // The current row first, then the dismissed ones from the latest dismissal back.
        "ORDER BY CASE WHEN F.DATA_DEMISSAO IS NULL THEN 0 ELSE 1 END, F.DATA_DEMISSAO DESC, F.CODIGO_FUNCIONARIO"));
    qryFuncionario.SetCachedUpdates(true);

    const QStringList registro = ColunasRegistro();
    const QStringList todas = QStringList{QStringLiteral("CODIGO_FUNCIONARIO")} + registro + ColunasDireitos();
    const auto insercao = [](const QStringList& colunas) {
        QStringList marcadores;
        for (const QString& c : colunas)
            marcadores << QLatin1Char(':') + c;
        return QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (%1) VALUES (%2)")
            .arg(colunas.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", ")));
    };
    const QString insere = insercao(todas);
    const QString chave = QStringLiteral(" WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
    const QString exclui = QStringLiteral("DELETE FROM TORKA_RH.FUNCIONARIO") + chave;
    updCompleto_.InsertSQL().SetText(insere);
    updCompleto_.ModifySQL().SetText(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET ") +
                                     Atribuicoes(registro + ColunasDireitos()) + chave);
    updCompleto_.DeleteSQL().SetText(exclui);
    // An ordinary user inserts the record; the rights' defaults are the package's (Grava).
    updRegistro_.InsertSQL().SetText(insercao(QStringList{QStringLiteral("CODIGO_FUNCIONARIO")} + registro));
    updRegistro_.ModifySQL().SetText(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET ") + Atribuicoes(registro) + chave);
    updRegistro_.DeleteSQL().SetText(exclui);
    qryFuncionario.SetUpdateObject(&updRegistro_);
    qryFuncionario.OnNewRecord = [this](db::Dataset&) { aoNovoRegistro(); };
    qryHistorico.Name = QStringLiteral("qryHistorico");
    qryHistorico.SetDatabaseName(QStringLiteral("Data_Base"));
    qryHistorico.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_FUNCIONARIO, CODIGO_RE, DATA_ADMISSAO, DATA_DEMISSAO, ID_ENTIDADE, CODIGO_EMPRESA FROM "
        "TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND DATA_DEMISSAO IS NOT NULL AND DATA_DEMISSAO <> "
        ":DATA_DEMISSAO ORDER BY DATA_DEMISSAO"));
}

void CadastroFuncionario::escolheUpdate()
{
    administrador_ = UsuarioAdministrador();
    qryFuncionario.SetUpdateObject(administrador_ ? &updCompleto_ : &updRegistro_);
}

void CadastroFuncionario::AbreQuery(int codigoRe, int codigoEmpresa)
{
    escolheUpdate();
    qryFuncionario.Close();
    qryFuncionario.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade_.IdEntidade());
    qryFuncionario.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo_);
    qryFuncionario.ParamByName(QStringLiteral("CODIGO_RE")).SetAsInteger(codigoRe);
    qryFuncionario.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(codigoEmpresa);
    qryFuncionario.Open();
    qryHistorico.Close();
    qryHistorico.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade_.IdEntidade());
    const db::Field* demissao = qryFuncionario.IsEmpty() ? nullptr : &qryFuncionario.FieldByName(QStringLiteral("DATA_DEMISSAO"));
    qryHistorico.ParamByName(QStringLiteral("DATA_DEMISSAO"))
        .SetValue(demissao && !demissao->IsNull() ? demissao->Value() : Variant(DateTime::fromQDate(QDate(1899, 12, 30))));
    qryHistorico.Open();
    const QString modo = qryFuncionario.IsEmpty() ? QString()
                                                  : qryFuncionario.FieldByName(QStringLiteral("APROVACAO_ORCAMENTO")).AsString();
    pagamentoOrcamento = !modo.isEmpty() && modo != u"N";
}

void CadastroFuncionario::Novo()
{
    if (!qryFuncionario.Active())
        AbreQuery();
    qryFuncionario.Append();
}

int CadastroFuncionario::codigoFuncionario() const
{
    const bool temLinha = !Valor(QStringLiteral("SELECT 1 FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID"),
                                 {{"ID", Variant(entidade_.IdEntidade())}})
                               .isNull();
    return temLinha ? static_cast<int>(ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_ENTIDADE"))) : entidade_.IdEntidade();
}

int CadastroFuncionario::proximoRe(int codigoEmpresa) const
{
    const Variant maior =
        codigoEmpresa == 0
            ? Valor(QStringLiteral("SELECT MAX(CODIGO_RE) FROM TORKA_RH.FUNCIONARIO"), {})
            : Valor(QStringLiteral("SELECT MAX(CODIGO_RE) FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_EMPRESA = :EMPRESA"),
                    {{"EMPRESA", Variant(codigoEmpresa)}});
    return maior.isNull() ? 1 : maior.AsInteger() + 1;
}

void CadastroFuncionario::aoNovoRegistro()
{
    const auto campo = [this](const char* nome) -> db::Field& { return qryFuncionario.FieldByName(QLatin1String(nome)); };
    TEntidade e;
    entidade_.PegaDadosEntidade(e);
    campo("ID_ENTIDADE").SetValue(Variant(e.ID));
    campo("NOME").SetValue(Variant(e.Nome));
    campo("SITUACAO").SetValue(Variant(QStringLiteral("A")));
    campo("TIPO").SetValue(Variant(tipo_));
    campo("SEXO").SetValue(Variant(QStringLiteral("F")));
    campo("CASADO_BRASILEIRO").SetValue(Variant(0));
    campo("DEFICIENTE_FISICO").SetValue(Variant(0));
    AplicaPadroesFolha(qryFuncionario);
    padroesDireitos();
    pagamentoOrcamento = false;
    const int codigo = codigoFuncionario();
    campo("CODIGO_FUNCIONARIO").SetValue(Variant(codigo));
    if (!terceiro()) {
        campo("CODIGO_RE").SetValue(Variant(numeroRegistro(codigo, 0)));
        return;
    }
    // Nor with these payroll switches.
    for (const char* c : {"RECEBE_ADIANTAMENTO_SALARIAL", "RECEBE_HORA_EXTRA", "CONTRIBUI_SINDICAL", "DIAS_PRIMEIRO_PERIODO",
                          "PERIODICIDADE_EXAME", "CONTRIBUI_CONFEDERATIVA"})
        campo(c).SetValue(Variant(0));
}

void CadastroFuncionario::padroesDireitos()
{
    AplicaPadroesDireitos(qryFuncionario);
    if (!terceiro())
        return;
    for (const char* c : DireitosNegadosTerceiro())
        qryFuncionario.FieldByName(QLatin1String(c)).SetValue(Variant(0));
}

std::optional<Recusa> CadastroFuncionario::verificaMotorista() const
{
    const db::Field& funcao = qryFuncionario.FieldByName(QStringLiteral("CODIGO_FUNCAO"));
    const Variant motorista = RetornaConfiguracao(QStringLiteral("CODIGO_FUNCAO_MOTORISTA"));
    if (motorista.isNull() != funcao.IsNull() || (!funcao.IsNull() && motorista.AsInteger() != funcao.AsInteger()))
        return std::nullopt;
    const Variant obriga = Valor(QStringLiteral("SELECT OBRIGATORIO_MOTORISTA_CTE FROM TORKA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                                 {{"E", RetornaEmpresa()}});
    // The employee's driver data are asked only where the payroll is kept.
    const bool folha = RetornaConfiguracao(QStringLiteral("UTILIZA_FOLHA_PAGAMENTO")).AsInteger() == 1;
    if (obriga.AsInteger() != 1 || (!terceiro() && !folha))
        return std::nullopt;
    TEntidade e;
    entidade_.PegaDadosEntidade(e);
    const auto falta = [](const char* item, const char* campo) {
        return Recusa{QStringLiteral("É obrigatório informar %1 quando parâmetro Comercial obriga validar os dados do motorista!")
                          .arg(QString::fromUtf8(item)),
                      TipoMensagem::Informacao, QLatin1String(campo)};
    };
    if (e.Endereco.trimmed().isEmpty())
        return falta("Endereço", "");
    if (qryFuncionario.FieldByName(QStringLiteral("CNH")).AsString().trimmed().isEmpty())
        return falta("CNH", "CNH");
    if (!terceiro() && qryFuncionario.FieldByName(QStringLiteral("NUMERO_PIS")).AsString().trimmed().isEmpty())
        return falta("O número do PIS", "NUMERO_PIS");
    return std::nullopt;
}

bool CadastroFuncionario::ProprietarioDeVeiculo() const
{
    TEntidade e;
    entidade_.PegaDadosEntidade(e);
    if (e.TipoPessoa != u"F" || e.CGC.trimmed().isEmpty())
        return false;
    return !Valor(QStringLiteral("SELECT 1 FROM TORKA_FRO.PROPRIETARIO P WHERE P.CPF_CNPJ = :DOC AND EXISTS (SELECT 1 FROM "
                                 "TORKA_RH.FUNCIONARIO F WHERE F.ID_ENTIDADE = :ID)"),
                  {{"DOC", Variant(e.CGC)}, {"ID", Variant(e.ID)}})
                .isNull();
}

int CadastroFuncionario::ProximaReferencia() const
{
    db::Query q(QStringLiteral("Data_Base"));
    if (!terceiro()) {
        q.SQL().SetText(QStringLiteral("SELECT NVL(MAX(REFERENCIA_NUMERICA), 0) + 1 FROM TORKA_RH.FUNCIONARIO"));
        q.Open();
        return q.Fields(0).AsInteger();
    }
    // The outside worker's reference fills the first gap of the numbers in use.
    q.SQL().SetText(QStringLiteral("SELECT DISTINCT REFERENCIA_NUMERICA FROM TORKA_RH.FUNCIONARIO WHERE REFERENCIA_NUMERICA IS "
                                   "NOT NULL AND REFERENCIA_NUMERICA > 0 ORDER BY 1"));
    q.Open();
    int esperado = 1;
    for (; !q.Eof(); q.Next(), ++esperado)
        if (q.Fields(0).AsInteger() != esperado)
            return esperado;
    return esperado;
}

int CadastroFuncionario::numeroRegistro(int codigo, int codigoEmpresa) const
{
    const QString numeracao = RetornaConfiguracao(QStringLiteral("CODIGO_RE_FUNCIONARIO")).AsString();
    if (numeracao == u"E")
        return codigo;
    if (numeracao == u"R")
        return proximoRe(codigoEmpresa);
    return static_cast<int>(ProximoSequencial(QStringLiteral("TORKA_RH.SQ_CODIGO_RE")));
}

std::optional<Recusa> CadastroFuncionario::Verifica()
{
    db::Query& q = qryFuncionario;
    const auto campo = [&q](const char* nome) -> db::Field& { return q.FieldByName(QLatin1String(nome)); };
    const bool nova = q.State() == db::DataSetState::Insert;
    const int codigo = campo("CODIGO_FUNCIONARIO").AsInteger();
    const int empresa = campo("CODIGO_EMPRESA").AsInteger();

    // An employee row is one per entity, company and type; an outside worker is refused only
    // beside an employee row of the company that is not dismissed.
    const QString repetida = terceiro()
                                 ? QStringLiteral("SELECT 1 FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID AND CODIGO_EMPRESA "
                                                  "= :EMPRESA AND NVL(TIPO, ' ') <> :TIPO AND NVL(SITUACAO, ' ') <> 'D'")
                                 : QStringLiteral("SELECT 1 FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID AND CODIGO_EMPRESA "
                                                  "= :EMPRESA AND TIPO = :TIPO");
    if (nova && !Valor(repetida, {{"ID", campo("ID_ENTIDADE").Value()}, {"EMPRESA", Variant(empresa)}, {"TIPO", Variant(tipo_)}})
                     .isNull())
        return Informa(QStringLiteral("O Funcionário: %1 - %2 já cadastrado para empresa %3 - %4!")
                           .arg(campo("CODIGO_FUNCIONARIO").AsString(), campo("NOME").AsString(),
                                campo("CODIGO_EMPRESA").AsString(), campo("RAZAO_SOCIAL_EMPRESA").AsString()),
                       "CODIGO_EMPRESA");

    // The reference is unique among entities when there is one: two workers without a
    // reference (both read as 0) are not a clash.
    const int referencia = campo("REFERENCIA_NUMERICA").AsInteger();
    if (referencia != 0) {
        db::Query outro(QStringLiteral("Data_Base"));
        outro.SQL().SetText(QStringLiteral("SELECT CODIGO_FUNCIONARIO, NOME FROM TORKA_RH.FUNCIONARIO WHERE "
                                           "NVL(REFERENCIA_NUMERICA, 0) = :REFERENCIA AND ID_ENTIDADE <> :ID"));
        outro.ParamByName(QStringLiteral("REFERENCIA")).SetAsInteger(referencia);
        outro.ParamByName(QStringLiteral("ID")).SetValue(campo("ID_ENTIDADE").Value());
        outro.Open();
        if (!outro.IsEmpty())
            return Informa(QStringLiteral("A Referência Numérica %1 ,  já está cadastrada para o funcionário: %2 - %3!")
                               .arg(QString::number(referencia), outro.Fields(0).AsString(), outro.Fields(1).AsString()),
                           "CODIGO_EMPRESA");
    }

    if (!terceiro() && RetornaConfiguracao(QStringLiteral("CODIGO_RE_FUNCIONARIO")).AsString() == u"R") {
        db::Query outro(QStringLiteral("Data_Base"));
        outro.SQL().SetText(QStringLiteral("SELECT CODIGO_FUNCIONARIO, NOME FROM TORKA_RH.FUNCIONARIO WHERE "
                                           "CODIGO_EMPRESA = :EMPRESA AND CODIGO_RE = :RE AND CODIGO_FUNCIONARIO <> :CODIGO"));
        outro.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(empresa);
        outro.ParamByName(QStringLiteral("RE")).SetValue(campo("CODIGO_RE").Value());
        outro.ParamByName(QStringLiteral("CODIGO")).SetAsInteger(codigo);
        outro.Open();
        if (!outro.IsEmpty()) {
            const int proximo = proximoRe(empresa);
            const QString pergunta =
                QStringLiteral("Número de Registro %1 já cadastrado para o funcionário \"%2\", na empresa %3 - %4, será "
                               "gravado o número %5, confirma o novo número?")
                    .arg(campo("CODIGO_RE").AsString(), outro.Fields(1).AsString().toUpper(), QString::number(empresa),
                         campo("RAZAO_SOCIAL_EMPRESA").AsString(), QString::number(proximo));
            if (!Confirma(pergunta))
                return Recusa{QString(), TipoMensagem::Informacao, QStringLiteral("CODIGO_RE")};
            campo("CODIGO_RE").SetValue(Variant(proximo));
        }
    }

    if (auto recusa = verificaMotorista())
        return recusa;

    // An unknown SEFIP code is refused by name rather than stored as no occurrence.
    const QString sefip = campo("CODIGO_OCORRENCIA_SEFIP").AsString().trimmed();
    if (sefip.isEmpty()) {
        campo("ID_OCORRENCIA_SEFIP").Clear();
    } else {
        const Variant id = Valor(QStringLiteral("SELECT ID_OCORRENCIA_SEFIP FROM TORKA_RH.OCORRENCIA_SEFIP WHERE CODIGO = :CODIGO"),
                                 {{"CODIGO", Variant(sefip)}});
        if (id.isNull())
            return Recusa{QStringLiteral("Código de Ocorrência SEFIP %1 não cadastrado!").arg(sefip), TipoMensagem::Erro,
                          QStringLiteral("CODIGO_OCORRENCIA_SEFIP")};
        campo("ID_OCORRENCIA_SEFIP").SetValue(id);
    }

    LimpaDireitosDependentes(q, pagamentoOrcamento);
    ConverteCodigos(q);
    if (auto recusa = verificaConta())
        return recusa;

    const db::Field& admissao = campo("DATA_ADMISSAO");
    if (!admissao.IsNull() && admissao.Value() != admissao.OldValue() && campo("DATA_ULTIMO_EXAME").IsNull())
        campo("DATA_ULTIMO_EXAME").SetValue(admissao.Value());

    if (campo("DEFICIENTE_FISICO").AsInteger() == 0)
        campo("TIPO_DEFICIENCIA").Clear();
    else if (campo("TIPO_DEFICIENCIA").IsNull())
        return Informa(QStringLiteral("Informar o Tipo da Deficiência !"), "TIPO_DEFICIENCIA");

    if (terceiro()) {
        if (campo("NOME_MAE").IsNull() && ProprietarioDeVeiculo())
            return Recusa{QStringLiteral("É Necessário Informar o Nome da Mãe!"), TipoMensagem::Erro, QStringLiteral("NOME_MAE")};
        const QString pis = campo("NUMERO_PIS").AsString().trimmed();
        if (!pis.isEmpty() && Valor(QStringLiteral("SELECT TORKA.VALIDA_PIS(:PIS) FROM DUAL"), {{"PIS", Variant(pis)}}).AsInteger() == 0)
            return Recusa{QStringLiteral("Número do PIS/PASEP Inválido!"), TipoMensagem::Erro, QStringLiteral("NUMERO_PIS")};
    }

    if (campo("CANCELAR_ORDEM_COMPRA_GADO").IsNull())
        campo("CANCELAR_ORDEM_COMPRA_GADO").SetValue(Variant(0));

    if (!campo("ID_SEGURADORA").IsNull() &&
        Valor(QStringLiteral("SELECT 1 FROM TORKA_FIS.SEGURADORA WHERE ID_SEGURADORA = :ID"), {{"ID", campo("ID_SEGURADORA").Value()}})
            .isNull())
        return Recusa{QStringLiteral("ATENÇÃO! Seguradora não localizada. Por favor verifique."), TipoMensagem::Erro,
                      QStringLiteral("ID_SEGURADORA")};

    const QString nome = campo("USERNAME").AsString().trimmed().toUpper();
    const bool demitido = !terceiro() && campo("SITUACAO").AsString() == u"D";
    campo("USERNAME").SetValue(nome.isEmpty() || demitido ? Variant() : Variant(nome));
    const QString usuario = campo("USERNAME").AsString();
    // The stored name compared as it is typed (trimmed, upper case), so a stored variant of the
    // same name is no change.
    const QString anterior = nova ? QString() : campo("USERNAME").OldValue().AsString().trimmed().toUpper();
    if (usuario != anterior) {
        // Removing the login of a dismissed worker grants nothing: anyone who records the
        // dismissal removes it; any other change of the user is the administrator's.
        if (!administrador_ && !(demitido && usuario.isEmpty()))
            return Recusa{QStringLiteral("Somente o administrador pode definir o usuário do funcionário!"), TipoMensagem::Aviso,
                          QStringLiteral("USERNAME")};
        if (!usuario.isEmpty()) {
            if (!UsuarioDoBancoComRoleAplicacao(usuario))
                return Recusa{QStringLiteral("Este usuário não está criado no banco de dados, verifique!"), TipoMensagem::Aviso,
                              QStringLiteral("USERNAME")};
            db::Query dono(QStringLiteral("Data_Base"));
            dono.SQL().SetText(QStringLiteral("SELECT CODIGO_FUNCIONARIO, NOME FROM TORKA_RH.FUNCIONARIO WHERE USERNAME = "
                                              ":USUARIO AND NVL(CODIGO_FUNCIONARIO, -1) <> :CODIGO"));
            dono.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
            dono.ParamByName(QStringLiteral("CODIGO")).SetAsInteger(codigo);
            dono.Open();
            if (!dono.IsEmpty())
                return Recusa{QStringLiteral("O usuário %1 já pertence ao funcionário %2 - %3!")
                                  .arg(usuario, dono.Fields(0).AsString(), dono.Fields(1).AsString()),
                              TipoMensagem::Aviso, QStringLiteral("USERNAME")};
        }
    }
    // Without the administration role a new row keeps the rights' defaults whatever was typed.
    if (nova && !administrador_)
        padroesDireitos();
    return std::nullopt;
}

std::optional<Recusa> CadastroFuncionario::Grava()
{
    db::Query& q = qryFuncionario;
    escolheUpdate();
    if (q.State() == db::DataSetState::Browse && !q.IsEmpty())
        q.Edit();
    if (q.State() == db::DataSetState::Browse)
        return std::nullopt;
    TEntidade e;
    entidade_.PegaDadosEntidade(e);
    q.FieldByName(QStringLiteral("ID_ENTIDADE")).SetValue(Variant(e.ID));
    q.FieldByName(QStringLiteral("NOME")).SetValue(Variant(e.Nome));
    if (auto recusa = Verifica())
        return recusa;
    const bool nova = q.State() == db::DataSetState::Insert;
    const QString anterior =
        nova ? QString() : q.FieldByName(QStringLiteral("USERNAME")).OldValue().AsString().trimmed().toUpper();
    const QString usuario = q.FieldByName(QStringLiteral("USERNAME")).AsString();
    const QString codigo = q.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsString();
    q.Post();

    try {
        NaTransacao([&] {
            q.ApplyUpdates();
            if (nova && !administrador_) {
                db::Query direitos(QStringLiteral("Data_Base"));
                direitos.SQL().SetText(QStringLiteral("BEGIN TORKA_RH.PKG_FUNCIONARIO.DIREITOS_PADRAO(:CODIGO); END;"));
                direitos.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo);
                direitos.ExecSQL();
            }
            if (!administrador_ && usuario.isEmpty() && !anterior.isEmpty()) {
                // The user name is not among the columns this user writes: the dismissal's
                // removal of the login goes through the package.
                db::Query retira(QStringLiteral("Data_Base"));
                retira.SQL().SetText(QStringLiteral("BEGIN TORKA_RH.PKG_FUNCIONARIO.RETIRA_USUARIO_DEMITIDO(:CODIGO); END;"));
                retira.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo);
                retira.ExecSQL();
            }
            if (usuario != anterior) {
                db::Query log(QStringLiteral("Data_Base"));
                log.SQL().SetText(QStringLiteral("INSERT INTO TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) VALUES "
                                                 "(USER, SYSDATE, 'F_Entidade2_Funcionario', 'USERNAME', :OBS)"));
                log.ParamByName(QStringLiteral("OBS"))
                    .SetAsString(QStringLiteral("Funcionário %1: usuário '%2' para '%3'").arg(codigo, anterior, usuario));
                log.ExecSQL();
            }
            entidade_.GravaRelacionamento(tipo_ == u"TR" ? Papel::Terceiro : Papel::Funcionario);
        });
    } catch (...) {
        if (q.Active() && !q.IsEmpty() && q.State() == db::DataSetState::Browse)
            q.Edit();
        throw;
    }
    q.CommitUpdates();
    return std::nullopt;
}

std::optional<Recusa> CadastroFuncionario::GravaSePendente()
{
    if (!qryFuncionario.Active())
        AbreQuery();
    if (qryFuncionario.IsEmpty() && qryFuncionario.State() == db::DataSetState::Browse)
        qryFuncionario.Append();
    if (qryFuncionario.State() == db::DataSetState::Browse)
        return std::nullopt;
    return Grava();
}

void CadastroFuncionario::NaTransacao(const std::function<void()>& trabalho)
{
    entidade_.GaranteTransacao();
    db::EmUmaTransacao(entidade_.Base(), trabalho);
}

int CadastroFuncionario::Codigo() const
{
    if (!qryFuncionario.Active() || qryFuncionario.IsEmpty())
        return 0;
    return qryFuncionario.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsInteger();
}

bool CadastroFuncionario::Demitido() const
{
    return Codigo() != 0 && !qryFuncionario.FieldByName(QStringLiteral("DATA_DEMISSAO")).IsNull();
}

bool CadastroFuncionario::Readmite()
{
    db::Query& q = qryFuncionario;
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("DATA_DEMISSAO")).IsNull())
        return false;
    const int empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    try {
        NaTransacao([&] {
            const int codigo = static_cast<int>(ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_ENTIDADE")));
            db::Query insere(QStringLiteral("Data_Base"));
            // The new contract is an employee's or outside worker's row like the one it follows.
            insere.SQL().SetText(QStringLiteral(
                "INSERT INTO TORKA_RH.FUNCIONARIO (ID_ENTIDADE, CODIGO_EMPRESA, SEXO, NOME, CODIGO_FUNCIONARIO, CODIGO_RE, TIPO, "
                "SITUACAO) VALUES (:ID_ENTIDADE, :CODIGO_EMPRESA, :SEXO, :NOME, :CODIGO, :RE, :TIPO, 'A')"));
            for (const char* c : {"ID_ENTIDADE", "CODIGO_EMPRESA", "SEXO", "NOME"})
                insere.ParamByName(QLatin1String(c)).SetValue(q.FieldByName(QLatin1String(c)).Value());
            insere.ParamByName(QStringLiteral("CODIGO")).SetAsInteger(codigo);
            insere.ParamByName(QStringLiteral("RE")).SetAsInteger(numeroRegistro(codigo, empresa));
            insere.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo_);
            insere.ExecSQL();
        });
    } catch (const std::exception&) {
        AbreQuery(0, empresa);
        return false;
    }
    AbreQuery(0, empresa);
    q.Edit();
    return true;
}

QString CadastroFuncionario::CopiaDadosDe(int origem)
{
    db::Query& q = qryFuncionario;
    if (q.IsEmpty())
        return QString();
    const Variant nome = Valor(QStringLiteral("SELECT NOME FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO"),
                               {{"CODIGO", Variant(origem)}});
    if (nome.isNull())
        return QStringLiteral("Funcionário %1 não encontrado!").arg(origem);
    if (!Confirma(QStringLiteral("Copiar os dados do funcionário %1 - %2 para este funcionário?").arg(origem).arg(nome.AsString())))
        return QString();
    escolheUpdate();
    const int destino = q.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsInteger();
    // The payroll data is the database's copy; the rights travel only when the administration
    // role copies, and the grants refuse them to anyone else. Both are part of the entity's
    // work, kept or dropped with it.
    NaTransacao([&] {
        db::Query copia(QStringLiteral("Data_Base"));
        copia.SQL().SetText(
            QStringLiteral("BEGIN TORKA_RH.PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO(:ORIGEM, :DESTINO); END;"));
        copia.ParamByName(QStringLiteral("ORIGEM")).SetAsInteger(origem);
        copia.ParamByName(QStringLiteral("DESTINO")).SetAsInteger(destino);
        copia.ExecSQL();
        if (!administrador_)
            return;
        QStringList atribuicoes;
        for (const Direito& d : Direitos())
            atribuicoes << QStringLiteral("%1 = (SELECT O.%1 FROM TORKA_RH.FUNCIONARIO O WHERE O.CODIGO_FUNCIONARIO = :ORIGEM)")
                               .arg(QLatin1String(d.coluna));
        db::Query direitos(QStringLiteral("Data_Base"));
        direitos.SQL().SetText(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET %1 WHERE CODIGO_FUNCIONARIO = :DESTINO")
                                   .arg(atribuicoes.join(QStringLiteral(", "))));
        direitos.ParamByName(QStringLiteral("ORIGEM")).SetAsInteger(origem);
        direitos.ParamByName(QStringLiteral("DESTINO")).SetAsInteger(destino);
        direitos.ExecSQL();
    });
    q.CancelUpdates();
    AbreQuery();
    return QString();
}

} // namespace torka::registry
