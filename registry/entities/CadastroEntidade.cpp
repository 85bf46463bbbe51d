#include "registry/entities/CadastroEntidade.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/db/EdicaoPendente.h"

#include <QDate>

namespace torka::registry {

namespace {

// The columns the entity's statements write, in their order (the sender's e-mail password is
// not among them: the editor neither reads nor writes it).
constexpr const char* kColunas[] = {
    "ID_ENTIDADE", "CODIGO_ENTIDADE", "ID_SETUP_TIPO_CADASTRO", "NOME", "FANTASIA", "ENDERECO", "NUMERO", "BAIRRO",
    "CIDADE", "CEP", "UF", "E_MAIL", "CAIXA_POSTAL", "FONE", "FAX", "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO",
    "INSCRICAO_MUNICIPAL", "APROVACAO", "DATA_VALIDADE", "OBSERVACAO", "IERG", "COMISSAO", "CODIGO_ANTIGO", "CELULAR",
    "CONTATO", "DATA_NASCIMENTO", "DATA_CADASTRO", "USUARIO", "REGIME_ESPECIAL", "SIMPLES_NACIONAL",
    "NAO_CONTRIBUINTE_ICMS", "PARTE_RELACIONADA", "DOCUMENTO_TEMPORARIO", "COMPLEMENTO_ENDERECO", "ID_PAIS", "NUMERO_RG",
    "CODIGO_CNAE", "ATIVA", "IGNORAR_CONSULTA_SEFAZ"};

QString Lista(const QString& prefixo, const QString& separador, bool pulaChave = false)
{
    QStringList partes;
    for (const char* c : kColunas) {
        const QString coluna = QLatin1String(c);
        if (pulaChave && coluna == u"ID_ENTIDADE")
            continue;
        partes << prefixo.arg(coluna);
    }
    return partes.join(separador);
}

QString Selecao()
{
    return QStringLiteral(
               "SELECT %1, E.CODIGO_ENTIDADE || ' - ' || E.NOME DESCRICAO_ENTIDADE, "
               "E.USUARIO || ' - ' || TO_CHAR(E.DATA_CADASTRO, 'DD/MM/YYYY') CADASTRO, P.DESCRICAO DESCRICAO_PAIS, "
               "P.CODIGO_PAIS, (SELECT MIN(F.CODIGO_FUNCIONARIO) FROM TORKA_RH.FUNCIONARIO F WHERE F.ID_ENTIDADE = "
               "E.ID_ENTIDADE) CODIGO_FUNCIONARIO FROM TORKA_VEN.ENTIDADE E LEFT JOIN TORKA_FIS.PAIS P ON P.ID_PAIS = "
               "E.ID_PAIS WHERE E.ID_ENTIDADE = :ID_ENTIDADE")
        .arg(Lista(QStringLiteral("E.%1"), QStringLiteral(", ")));
}

// The identity each role row takes from the entity on every save: the role's statement, with
// the TEntidade fields as parameters of the same names (ID the entity).
struct CopiaPapel {
    Papel papel;
    const char* sql;
};
constexpr CopiaPapel kCopias[] = {
    {Papel::Cliente,
     "UPDATE TORKA_FIN.CLIENTE SET TIPO_PESSOA = :TipoPessoa, CGC = :CGC, INSCRICAO_ESTADUAL = :IE, RAZAO_SOCIAL = "
     ":Nome, NOME_FANTAZIA = :Fantasia, CEP = :CEP, ENDERECO = :Endereco, NUMERO = :Numero, BAIRRO = :Bairro, CIDADE = "
     ":Cidade, UF = :UF, CAIXA_POSTAL = :CaixaPostal, E_MAIL = :EMail, FONE = :Fone, FAX = :FAX, CODIGO_CIDADE = "
     "NVL((SELECT MIN(CI.ID_CIDADE) FROM TORKA_FIN.CEP C JOIN TORKA_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE "
     "WHERE C.CEP = :CEP), 0) WHERE ID_ENTIDADE = :ID"},
    {Papel::Fornecedor,
     "UPDATE TORKA_MAT.FORNECEDOR SET TIPO_PESSOA = :TipoPessoa, CGC = :CGC, INSCRICAO_ESTADUAL = :IE, RAZAO_SOCIAL = "
     ":Nome, NOME_FANTASIA = :Fantasia, CEP = :CEP, ENDERECO = :Endereco, NUMERO = :Numero, BAIRRO = :Bairro, CIDADE = "
     ":Cidade, UF = :UF, CAIXA_POSTAL = :CaixaPostal, EMAIL = :EMail, FONE = :Fone, FAX = :FAX WHERE ID_ENTIDADE = :ID"},
    {Papel::Funcionario,
     "UPDATE TORKA_RH.FUNCIONARIO SET NOME = :Nome, DATA_NASCIMENTO = :DataNascimento WHERE ID_ENTIDADE = :ID AND "
     "TIPO = 'PR'"},
    {Papel::Representante,
     "UPDATE TORKA_FIN.REPRESENTANTE SET TIPO_PESSOA = :TipoPessoa, CGC_CPF = :CGC, INSCRICAO_ESTADUAL_RG = :IE, "
     "RAZAO_SOCIAL = :Nome, NOME_FANTASIA = :Fantasia, CEP = :CEP, ENDERECO = :Endereco, NUMERO = :Numero, BAIRRO = "
     ":Bairro, CIDADE = :Cidade, UF = :UF, CAIXA_POSTAL = :CaixaPostal, E_MAIL = :EMail, FONE = :Fone, FAX = :FAX, "
     "FONE_CELULAR = :Celular WHERE ID_ENTIDADE = :ID"},
    {Papel::Transportadora,
     "UPDATE TORKA_VEN.TRANSPORTADORA SET RAZAO_SOCIAL = :Nome, ENDERECO = :Endereco, NUMERO = :Numero, BAIRRO = "
     ":Bairro, CIDADE = :Cidade, CEP = :CEP, UF = :UF, CGC = :CGC, INSCRICAO_ESTADUAL = :IE, TELEFONE = :Fone, FAX = "
     ":FAX WHERE ID_ENTIDADE = :ID"},
};

const char* const kLigacao =
    "SELECT 1 FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = "
    ":ID_TIPO_ENTIDADE";

const std::array<DescricaoPapel, 9> kPapeis = {{
    {Papel::Assessor, "Assessor", "Deseja excluir os dados de assessor pecuário?", kLigacao,
     "DELETE FROM TORKA_PEC.ASSESSOR_PECUARIO WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {Papel::Cliente, "Cliente", "Deseja excluir os dados de cliente?",
     "SELECT 1 FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "DELETE FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {Papel::Fornecedor, "Fornecedor", "Deseja excluir os dados de fornecedor?",
     "SELECT 1 FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "DELETE FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {Papel::Cooperado, "Cooperado", "Deseja excluir os dados do Cooperado?", kLigacao,
     "DELETE FROM TORKA_COOP.COOPERADO WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {Papel::Funcionario, "Funcionario", "Deseja excluir os dados de funcionario?",
     "SELECT 1 FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'PR'",
     "DELETE FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'PR' AND DATA_DEMISSAO IS NULL"},
    // The rancher's signatures, documents and lawsuits go with its row.
    {Papel::Pecuarista, "Pecuarista", "Deseja excluir os dados de pecuarista?", kLigacao,
     "DELETE FROM TORKA_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA IN (SELECT ID_PECUARISTA FROM TORKA_PEC.PECUARISTA "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE);"
     "DELETE FROM TORKA_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA IN (SELECT ID_PECUARISTA FROM TORKA_PEC.PECUARISTA "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE);"
     "DELETE FROM TORKA_PEC.PECUARISTA_PROCESSO_JUDICIAL WHERE ID_PECUARISTA IN (SELECT ID_PECUARISTA FROM "
     "TORKA_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE);"
     "DELETE FROM TORKA_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE;"
     "UPDATE TORKA_VEN.ENTIDADE SET REGIME_ESPECIAL = 0 WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {Papel::Representante, "Representante", "Deseja excluir os dados de representante?",
     "SELECT 1 FROM TORKA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "DELETE FROM TORKA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {Papel::Transportadora, "Transportadora", "Deseja excluir os dados de transportadora?",
     "SELECT 1 FROM TORKA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "DELETE FROM TORKA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {Papel::Terceiro, "Terceiro", "Deseja excluir os dados de Terceiro?",
     "SELECT 1 FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'TR'",
     "DELETE FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'TR' AND DATA_DEMISSAO IS NULL"},
}};

// Binds the parameters the statement names: the entity's id and the TEntidade fields.
void Associa(db::Query& q, const TEntidade& e)
{
    const auto texto = [&q](const char* nome, const QString& valor) {
        if (q.Params().FindParam(QLatin1String(nome)))
            q.ParamByName(QLatin1String(nome)).SetAsString(valor);
    };
    if (q.Params().FindParam(QStringLiteral("ID")))
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(e.ID);
    if (q.Params().FindParam(QStringLiteral("DataNascimento")))
        q.ParamByName(QStringLiteral("DataNascimento"))
            .SetValue(e.DataNascimento.isValid() ? Variant(DateTime::fromQDateTime(e.DataNascimento)) : Variant());
    texto("TipoPessoa", e.TipoPessoa);
    texto("CGC", e.CGC);
    texto("IE", e.IE);
    texto("Nome", e.Nome);
    texto("Fantasia", e.Fantasia);
    texto("CEP", e.CEP);
    texto("Endereco", e.Endereco);
    texto("Numero", e.Numero);
    texto("Bairro", e.Bairro);
    texto("Cidade", e.Cidade);
    texto("UF", e.UF);
    texto("CaixaPostal", e.CaixaPostal);
    texto("EMail", e.EMail);
    texto("Fone", e.Fone);
    texto("FAX", e.FAX);
    texto("Celular", e.Celular);
}

int Indice(Papel p) { return static_cast<int>(p); }

// The columns of the row the user changed since it was read (the key never among them).
QStringList Alteradas(const db::Dataset& q)
{
    QStringList colunas;
    for (const char* c : kColunas) {
        const QString coluna = QLatin1String(c);
        const db::Field& f = q.FieldByName(coluna);
        if (coluna != u"ID_ENTIDADE" && !(f.Value() == f.OldValue()))
            colunas << coluna;
    }
    return colunas;
}

// "the row, by its key, still holds in these columns the values first read".
QString Conferencia(const QStringList& colunas)
{
    QString sql = QStringLiteral("ID_ENTIDADE = :OLD_ID_ENTIDADE");
    for (const QString& c : colunas)
        sql += QStringLiteral(" AND (%1 = :OLD_%1 OR (%1 IS NULL AND :OLD_%1 IS NULL))").arg(c);
    return sql;
}

void Dados(const db::Dataset& q, TEntidade& e)
{
    const auto t = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); };
    const auto data = [&q](const char* nome) {
        const db::Field& f = q.FieldByName(QLatin1String(nome));
        return f.IsNull() ? QDateTime() : f.Value().AsDateTime().toQDateTime();
    };
    e.ID = q.FieldByName(QStringLiteral("ID_ENTIDADE")).AsInteger();
    e.CodigoEntidade = q.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).AsInteger();
    e.TipoPessoa = t("TIPO_ENTIDADE").left(1);
    e.CGC = t("CPF_CNPJ");
    e.IE = t("RG_INSCRICAO");
    e.Nome = t("NOME");
    e.DataNascimento = data("DATA_NASCIMENTO");
    e.Fantasia = t("FANTASIA");
    e.CEP = t("CEP");
    e.Endereco = t("ENDERECO");
    e.Numero = t("NUMERO");
    e.Bairro = t("BAIRRO");
    e.Cidade = t("CIDADE");
    e.UF = t("UF");
    e.CaixaPostal = t("CAIXA_POSTAL");
    e.EMail = t("E_MAIL");
    e.Fone = t("FONE");
    e.FAX = t("FAX");
    e.Obs = t("OBSERVACAO");
    e.Celular = t("CELULAR");
}

} // namespace

const std::array<DescricaoPapel, 9>& Papeis() { return kPapeis; }

const DescricaoPapel& DescricaoDe(Papel papel)
{
    for (const DescricaoPapel& d : kPapeis)
        if (d.papel == papel)
            return d;
    return kPapeis.front();
}

QString MensagemFalhaConfirmacao()
{
    return QStringLiteral("Problemas ao confirmar as alterações no Banco.\rAs alterações foram descartadas.");
}

CadastroEntidade::CadastroEntidade(const QString& baseDeDados) : base_(baseDeDados)
{
    qryEntidade.Name = QStringLiteral("qryEntidade");
    qryEntidade.SetDatabaseName(base_);
    qryEntidade.SQL().SetText(Selecao());
    qryEntidade.SetCachedUpdates(true);
    qryEntidade.SetUpdateObject(&updEntidade);
    updEntidade.InsertSQL().SetText(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (%1) VALUES (%2)")
                                        .arg(Lista(QStringLiteral("%1"), QStringLiteral(", ")),
                                             Lista(QStringLiteral(":%1"), QStringLiteral(", "))));
    updEntidade.ModifySQL().SetText(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET %1 WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE")
                                        .arg(Lista(QStringLiteral("%1 = :%1"), QStringLiteral(", "), true)));
    updEntidade.DeleteSQL().SetText(QStringLiteral("DELETE FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryEntidade.OnNewRecord = [this](db::Dataset&) { aoNovoRegistro(); };
    idTipo_ = LeIdsTipoPapel(base_);
}

CadastroEntidade::~CadastroEntidade()
{
    try {
        Descarta();
    } catch (...) {
        // The connection went away first: nothing is left to roll back.
    }
}

db::Database& CadastroEntidade::Base() const { return db::Database::ByName(base_); }

bool CadastroEntidade::EmTransacao() const
{
    if (edicao_ && edicao_->Aberta())
        return true;
    db::Database* d = db::Database::Find(base_);
    return d && d->Connected() && d->InTransaction();
}

int CadastroEntidade::IdEntidade() const
{
    if (!qryEntidade.Active() || qryEntidade.IsEmpty())
        return 0;
    return qryEntidade.FieldByName(QStringLiteral("ID_ENTIDADE")).AsInteger();
}

IdsTipoPapel LeIdsTipoPapel(const QString& baseDeDados)
{
    IdsTipoPapel ids{};
    db::Query q(baseDeDados);
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_TIPO_ENTIDADE, MIN(ID_TIPO_ENTIDADE) FROM TORKA_VEN.TIPO_ENTIDADE "
                                   "GROUP BY CODIGO_TIPO_ENTIDADE"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const int codigo = q.Fields(0).AsInteger();
        if (codigo > 0 && codigo < static_cast<int>(ids.size()))
            ids[codigo] = q.Fields(1).AsInteger();
    }
    return ids;
}

void CadastroEntidade::SoTerceiro()
{
    const int terceiro = IdTipo(Papel::Terceiro);
    idTipo_.fill(0);
    idTipo_[Indice(Papel::Terceiro)] = terceiro;
    lePapeis();
}

int CadastroEntidade::IdTipo(Papel papel) const { return idTipo_[Indice(papel)]; }

bool CadastroEntidade::Possui(Papel papel) const { return possui_[Indice(papel)]; }

bool CadastroEntidade::PossuiAlgumPapel() const
{
    for (bool p : possui_)
        if (p)
            return true;
    return false;
}

void CadastroEntidade::lePapeis()
{
    possui_.fill(false);
    const int id = IdEntidade();
    if (id == 0)
        return;
    for (const DescricaoPapel& d : kPapeis) {
        db::Query q(base_);
        q.SQL().SetText(QLatin1String(d.existe));
        q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(id);
        if (q.Params().FindParam(QStringLiteral("ID_TIPO_ENTIDADE")))
            q.ParamByName(QStringLiteral("ID_TIPO_ENTIDADE")).SetAsInteger(IdTipo(d.papel));
        q.Open();
        possui_[Indice(d.papel)] = !q.IsEmpty();
    }
}

void CadastroEntidade::Prepara(int id, bool insere)
{
    qryEntidade.Close();
    qryEntidade.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(insere ? 0 : id);
    qryEntidade.Open();
    if (insere)
        qryEntidade.Append();
    lePapeis();
    if (qryEntidade.Active())
        GaranteTransacao();
}

void CadastroEntidade::aoNovoRegistro()
{
    const auto campo = [this](const char* nome) -> db::Field& { return qryEntidade.FieldByName(QLatin1String(nome)); };
    const int id = static_cast<int>(ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_ENTIDADE")));
    const QString usuario = RetornaUsuario();
    const QDate hoje = DataServidor().toQDate();
    campo("ID_ENTIDADE").SetValue(Variant(id));
    campo("CODIGO_ENTIDADE").SetValue(Variant(id));
    campo("TIPO_ENTIDADE").SetValue(Variant(QStringLiteral("J")));
    campo("APROVACAO").SetValue(Variant(QStringLiteral("S")));
    campo("USUARIO").SetValue(Variant(usuario));
    campo("DATA_CADASTRO").SetValue(Variant(DateTime::fromQDate(hoje)));
    campo("CADASTRO").SetValue(Variant(usuario + QStringLiteral(" - ") + hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    for (const char* flag : {"REGIME_ESPECIAL", "DOCUMENTO_TEMPORARIO", "SIMPLES_NACIONAL", "NAO_CONTRIBUINTE_ICMS",
                             "PARTE_RELACIONADA", "IGNORAR_CONSULTA_SEFAZ"})
        campo(flag).SetValue(Variant(0));
    campo("ATIVA").SetValue(Variant(1));
}

void CadastroEntidade::PegaDadosEntidade(TEntidade& e) const { Dados(qryEntidade, e); }

void CadastroEntidade::GaranteTransacao()
{
    if (edicao_ && edicao_->Aberta()) {
        edicao_->Retoma();
        return;
    }
    db::Database& base = Base();
    if (db::EdicaoPendente* deFora = db::EdicaoPendente::DaBase(base)) {
        // Edited from within another form's edit: written with it, at its OK.
        deFora->Retoma();
        return;
    }
    if (base.InTransaction())
        return;
    if (!edicao_)
        edicao_ = std::make_unique<db::EdicaoPendente>(base_);
    edicao_->Abre();
    transacaoPropria_ = true;
}

bool CadastroEntidade::AlteracoesPendentes() const { return edicao_ && edicao_->Aberta() && edicao_->Pendente(); }

// Refuses, before the row is written, a row another workstation changed in the columns this
// edit changes (or removed) since it was read here.
void CadastroEntidade::conferePendente() const
{
    const QStringList colunas = Alteradas(qryEntidade);
    db::Query confere(base_);
    confere.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.ENTIDADE WHERE ") + Conferencia(colunas));
    confere.ParamByName(QStringLiteral("OLD_ID_ENTIDADE")).SetValue(qryEntidade.FieldByName(QStringLiteral("ID_ENTIDADE")).OldValue());
    for (const QString& c : colunas)
        confere.ParamByName(QStringLiteral("OLD_") + c).SetValue(qryEntidade.FieldByName(c).OldValue());
    confere.Open();
    if (confere.Fields(0).AsInteger() == 0)
        throw db::DatabaseError(db::EdicaoPendente::MensagemConflito(QStringLiteral("TORKA_VEN.ENTIDADE")));
}

void CadastroEntidade::Aplica()
{
    GaranteTransacao();
    db::Savepoint ponto(Base());
    try {
        qryEntidade.CheckBrowseMode();
        const bool alteracao = qryEntidade.GetUpdateStatus() == db::UpdateStatus::Modified;
        if (alteracao && AoMudarDocumento && Possui(Papel::Pecuarista)) {
            const db::Field& documento = qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ"));
            const QString anterior = documento.OldValue().AsString();
            if (anterior != documento.AsString())
                AoMudarDocumento(*this, anterior, documento.AsString());
        }
        if (alteracao) {
            const QStringList colunas = Alteradas(qryEntidade);
            conferePendente();
            QStringList atribuicoes;
            for (const QString& coluna : colunas)
                atribuicoes << QStringLiteral("%1 = :%1").arg(coluna);
            if (atribuicoes.isEmpty())
                atribuicoes << QStringLiteral("ID_ENTIDADE = ID_ENTIDADE");
            updEntidade.ModifySQL().SetText(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET %1 WHERE %2")
                                                .arg(atribuicoes.join(QStringLiteral(", ")), Conferencia(colunas)));
        }
        qryEntidade.ApplyUpdates();
        if (alteracao) {
            // The role rows take the entity as it now stands, another workstation's change to a
            // column this edit left alone included.
            db::Query gravada(base_);
            gravada.SQL().SetText(Selecao());
            gravada.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(IdEntidade());
            gravada.Open();
            TEntidade e;
            Dados(gravada, e);
            for (const CopiaPapel& c : kCopias) {
                if (!Possui(c.papel))
                    continue;
                db::Query q(base_);
                q.SQL().SetText(QLatin1String(c.sql));
                Associa(q, e);
                q.ExecSQL();
            }
        }
        ponto.Release();
    } catch (...) {
        ponto.RollbackTo();
        if (qryEntidade.Active() && !qryEntidade.IsEmpty() && qryEntidade.State() == db::DataSetState::Browse)
            qryEntidade.Edit();
        throw;
    }
    qryEntidade.CommitUpdates();
}

void CadastroEntidade::GravaRelacionamento(Papel papel)
{
    const int id = IdEntidade();
    GaranteTransacao();
    db::Query busca(base_);
    busca.SQL().SetText(QLatin1String(kLigacao));
    busca.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(id);
    busca.ParamByName(QStringLiteral("ID_TIPO_ENTIDADE")).SetAsInteger(IdTipo(papel));
    busca.Open();
    if (!busca.IsEmpty())
        return;
    busca.Close();
    db::Query insere(base_);
    insere.SQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) "
        "VALUES (TORKA_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL, :ID_ENTIDADE, :ID_TIPO_ENTIDADE)"));
    insere.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(id);
    insere.ParamByName(QStringLiteral("ID_TIPO_ENTIDADE")).SetAsInteger(IdTipo(papel));
    insere.ExecSQL();
    possui_[Indice(papel)] = true;
}

void CadastroEntidade::ExcluiPapel(Papel papel)
{
    const DescricaoPapel& d = DescricaoDe(papel);
    const int id = IdEntidade();
    GaranteTransacao();
    {
        db::Savepoint ponto(Base());
        // The role's statements, one after the other (";" between them).
        for (const QString& comando : QString::fromUtf8(d.exclui).split(u';', Qt::SkipEmptyParts)) {
            db::Query q(base_);
            q.SQL().SetText(comando);
            q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(id);
            q.ExecSQL();
        }
        db::Query liga(base_);
        liga.SQL().SetText(QStringLiteral("DELETE FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = "
                                          ":OLD_ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE"));
        liga.ParamByName(QStringLiteral("OLD_ID_ENTIDADE")).SetAsInteger(id);
        liga.ParamByName(QStringLiteral("ID_TIPO_ENTIDADE")).SetAsInteger(IdTipo(papel));
        liga.ExecSQL();
        ponto.Release();
    }
    Prepara(id, false);
}

QString CadastroEntidade::AlternaAtivacao(bool ativa, const QString& usuarioConfirmou)
{
    db::Query direito(base_);
    direito.SQL().SetText(QStringLiteral("SELECT %1 FROM TORKA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO")
                              .arg(ativa ? QStringLiteral("PERMITE_DESBLOQUEAR_ENTIDADE") : QStringLiteral("PERMITE_BLOQUEAR_ENTIDADE")));
    direito.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuarioConfirmou.trimmed().toUpper());
    direito.Open();
    if (direito.IsEmpty() || direito.Fields(0).AsInteger() != 1)
        return ativa ? QStringLiteral("Atenção! Usuário sem permissão para Ativar Entidade! Verifique! ")
                     : QStringLiteral("Atenção! Usuário sem permissão para Inativar Entidade! Verifique! ");
    direito.Close();
    GaranteTransacao();
    db::Query q(base_);
    q.SQL().SetText(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET ATIVA = :ATIVA, DATA_BLOQUEIO_DESBLOQUEIO = SYSDATE, "
                                   "USUARIO_BLOQUEIO_DESBLOQUEIO = :CONFIRMOU, USUARIO_CONEXAO_BLOQUEIO = :CONECTADO WHERE "
                                   "ID_ENTIDADE = :ID_ENTIDADE"));
    q.ParamByName(QStringLiteral("ATIVA")).SetAsInteger(ativa ? 1 : 0);
    q.ParamByName(QStringLiteral("CONFIRMOU")).SetAsString(usuarioConfirmou.trimmed().toUpper());
    q.ParamByName(QStringLiteral("CONECTADO")).SetAsString(RetornaUsuario().trimmed());
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(IdEntidade());
    q.ExecSQL();
    // A row not being edited is read again (nothing left pending); one being edited takes the
    // new state beside the user's changes.
    if (qryEntidade.State() == db::DataSetState::Browse) {
        qryEntidade.Close();
        qryEntidade.Open();
    } else {
        qryEntidade.FieldByName(QStringLiteral("ATIVA")).SetValue(Variant(ativa ? 1 : 0));
    }
    return QString();
}

bool CadastroEntidade::Confirma()
{
    falha_.clear();
    db::Database& base = Base();
    if (edicao_ && edicao_->Aberta()) {
        try {
            if (edicao_->Grava()) {
                transacaoPropria_ = false;
                return true;
            }
            falha_ = db::EdicaoPendente::MensagemConflito(edicao_->Conflito());
        } catch (const std::exception& e) {
            if (edicao_->Aberta()) {
                falha_ = QStringLiteral("Não foi possível gravar as alterações agora; elas continuam pendentes.\r") +
                         QString::fromUtf8(e.what());
                return false;
            }
            transacaoPropria_ = false;
            falha_ = MensagemFalhaConfirmacao();
        }
        return false;
    }
    if (db::EdicaoPendente::DaBase(base))
        return true;  // the form that owns the edit writes it at its own OK
    if (!base.InTransaction())
        return true;
    try {
        base.Commit();
        transacaoPropria_ = false;
        return true;
    } catch (const std::exception&) {
        try {
            base.Rollback();
        } catch (...) {
            // The failed commit took the transaction with it.
        }
        transacaoPropria_ = false;
        falha_ = MensagemFalhaConfirmacao();
        return false;
    }
}

QString CadastroEntidade::MensagemFalha() const { return falha_.isEmpty() ? MensagemFalhaConfirmacao() : falha_; }

void CadastroEntidade::Descarta()
{
    if (edicao_)
        edicao_->Descarta();
    transacaoPropria_ = false;
}

} // namespace torka::registry
