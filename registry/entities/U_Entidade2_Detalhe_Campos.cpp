// The entity editor's field exits: the document (its check, the same document on another
// entity, the taxpayer query of a new company), the state and municipal registrations, the
// name and the three phones. A refused exit keeps the focus in its edit.
#include "registry/entities/U_Entidade2_Detalhe.h"

#include "core/U_TORKA_Negocio.h"
#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/ui/Controls.h"
#include "core/U_TORKA_Verificacoes.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"

#include <QRadioButton>

namespace torka::registry {

namespace {

// Letters and digits of a document or registration, in capitals: how two texts typed through
// different masks are the same document (the alphanumeric CNPJ keeps its letters).
QString Essencial(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isLetterOrNumber())
            r += c.toUpper();
    return r;
}

// The same in SQL, for the masks' literals.
QString EssencialSql(const char* coluna)
{
    return QStringLiteral("TRANSLATE(UPPER(%1), 'x./- ', 'x')").arg(QLatin1String(coluna));
}


} // namespace

void TF_Entidade2_Detalhe::ligaSaidas()
{
    const auto saida = [this](const char* nome, std::function<void()> acao) {
        if (auto* e = findChild<ui::DBEdit*>(QLatin1String(nome)))
            e->OnExit = [acao = std::move(acao)](QObject*) { acao(); };
    };
    saida("dbeCPF_CNPJ", [this] { DocumentoExit(true); });
    if (auto* b = findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaCPF_CNPJ")))
        b->OnClick = [this](QObject* s) { sbPesquisaCPF_CNPJClick(s); };
    saida("dbeRG_IE", [this] { InscricaoExit(); });
    saida("dbeInscricaoMunicipal", [this] { InscricaoExit(); });
    saida("dbeNome", [this] {
        if (EmDigitacao(qryEntidade) && qryEntidade.FieldByName(QStringLiteral("NOME")).AsString().isEmpty()) {
            ui::MessageDlg(QStringLiteral("O campo Nome deve ser preenchido! "), ui::MsgDlgType::Information, ui::mbOK);
            Abort();
        }
    });
    for (const auto& [nome, coluna, tipo] : {std::tuple{"dbeFone", "FONE", TipoTelefone::Telefone},
                                             {"dbeFax", "FAX", TipoTelefone::Fax},
                                             {"dbeCelular", "CELULAR", TipoTelefone::Celular}})
        saida(nome, [this, coluna = coluna, tipo = tipo] {
            const QString numero = qryEntidade.FieldByName(QLatin1String(coluna)).AsString();
            if (numero.isEmpty())
                return;
            if (auto r = VerificaTelefone(cfg_, numero, tipo, 0)) {
                ui::MessageDlg(r->mensagem, TipoDialogo(r->tipo), ui::mbOK);
                Abort();
            }
        });
}

void TF_Entidade2_Detalhe::aplicaDireitoDocumento()
{
    // The codes in the order the role boxes are read; "0" when the entity holds none.
    QStringList codigos;
    for (const Papel p : {Papel::Cliente, Papel::Representante, Papel::Fornecedor, Papel::Transportadora, Papel::Pecuarista,
                          Papel::Funcionario, Papel::Assessor, Papel::Cooperado, Papel::Terceiro})
        if (cadastro.Possui(p))
            codigos << QString::number(static_cast<int>(p));
    if (codigos.isEmpty())
        codigos << QStringLiteral("0");
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT MIN(I.ALTERA_CPF_CNPJ), COUNT(*) FROM TORKA_VEN.SETUP_ENTIDADE S JOIN "
                                   "TORKA_VEN.ITEM_SETUP_ENTIDADE I ON I.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE JOIN "
                                   "TORKA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = I.ID_TIPO_ENTIDADE WHERE UPPER(S.USERNAME) = "
                                   "USER AND T.CODIGO_TIPO_ENTIDADE IN (%1)")
                        .arg(codigos.join(u',')));
    q.Open();
    if (q.Fields(1).AsInteger() == 0)
        return;
    const bool altera = q.Fields(0).AsInteger() != 0;
    dbeCPF_CNPJ->setEnabled(altera);
    dbeCPF_CNPJ->setReadOnly(!altera);
    dbeCPF_CNPJ->SetColor(altera ? kCorJanela : kCorMenu);
}

QString TF_Entidade2_Detalhe::outroVinculoAtivo(Papel papel) const
{
    if (papel != Papel::Funcionario && papel != Papel::Terceiro)
        return {};
    const bool funcionario = papel == Papel::Funcionario;
    if (!cadastro.Possui(funcionario ? Papel::Terceiro : Papel::Funcionario))
        return {};
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT SITUACAO FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID AND TIPO = :TIPO ORDER BY "
                                   "CASE WHEN DATA_DEMISSAO IS NULL THEN 0 ELSE 1 END, DATA_DEMISSAO DESC"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(cadastro.IdEntidade());
    q.ParamByName(QStringLiteral("TIPO")).SetAsString(funcionario ? QStringLiteral("TR") : QStringLiteral("PR"));
    q.Open();
    if (q.IsEmpty() || q.Fields(0).AsString() == u"D")
        return {};
    return funcionario ? QStringLiteral("Terceiro") : QStringLiteral("Funcionário");
}

void TF_Entidade2_Detalhe::sbPesquisaCPF_CNPJClick(QObject*)
{
    auto* botao = findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaCPF_CNPJ"));
    if (!botao || !botao->isEnabled())
        return;
    dbeCPF_CNPJ->setFocus();
    // Abroad a company's document is named as the installation names it.
    QString titulo = QStringLiteral("CPF/CNPJ");
    if (cfg_.codigoPaisEmpresa != 55 && qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString() == u"J") {
        if (!cfg_.nomenclaturaRegistroExterior.isEmpty())
            titulo = cfg_.nomenclaturaRegistroExterior;
        else if (!cfg_.exteriorNomenclaturaFisica.isEmpty())
            titulo = cfg_.exteriorNomenclaturaFisica;
    }
    titulo.remove(u'"');
    forms::PedidoPesquisa pedido{
        QStringLiteral("SELECT NOME \"Razão Social\", CPF_CNPJ \"%1\", CODIGO_ENTIDADE \"Código\" FROM TORKA_VEN.ENTIDADE")
            .arg(titulo)};
    pedido.ResultField = 2;
    const Variant escolhido = pesquisa(pedido);
    if (escolhido.isNull())
        return;
    if (!EmDigitacao(qryEntidade))
        qryEntidade.Edit();
    qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).SetAsString(escolhido.AsString());
    DocumentoExit(true);
}

std::optional<Recusa> TF_Entidade2_Detalhe::donoDeVeiculoSemNascimento() const
{
    if (!qryEntidade.FieldByName(QStringLiteral("DATA_NASCIMENTO")).IsNull())
        return std::nullopt;
    const auto* terceiro = findChild<QRadioButton*>(QStringLiteral("rbTerceiro"));
    if (!cadastro.Possui(Papel::Terceiro) && !(terceiro && terceiro->isChecked()))
        return std::nullopt;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_FRO.PROPRIETARIO P JOIN TORKA_VEN.ENTIDADE E ON %1 = %2 JOIN "
                                   "TORKA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.TIPO_ENTIDADE = 'F' AND "
                                   "%2 = :DOCUMENTO")
                        .arg(EssencialSql("P.CPF_CNPJ"), EssencialSql("E.CPF_CNPJ")));
    q.ParamByName(QStringLiteral("DOCUMENTO")).SetAsString(Essencial(qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).AsString()));
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return Recusa{QStringLiteral("É Necessário Informar a Data de Nascimento! "), TipoMensagem::Erro,
                  QStringLiteral("DATA_NASCIMENTO")};
}

void TF_Entidade2_Detalhe::DetalhesAnaliseCredito()
{
    somenteConsulta_ = true;
    HabilitaControles(this, false);
    for (QWidget* w : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Grava), static_cast<QWidget*>(B_Historico),
                       static_cast<QWidget*>(B_Bloquear)})
        w->setEnabled(false);
    B_Sair->setEnabled(true);
}

void TF_Entidade2_Detalhe::InscricaoExit()
{
    if (!EmDigitacao(qryEntidade))
        return;
    const FichaEntidade f = ficha();
    if (auto r = VerificaInscricaoEstadual(cfg_, f, [](const QString& ie, const QString& uf) { return ChecaInscricaoEstadual(ie, uf); },
                                           false)) {
        ui::MessageDlg(r->mensagem, TipoDialogo(r->tipo), ui::mbOK);
        Abort();
    }
    DocumentoExit(false);
}

std::optional<Recusa> TF_Entidade2_Detalhe::documentoRepetido(bool doDocumento) const
{
    const QString tipo = qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString();
    const QString rg = qryEntidade.FieldByName(QStringLiteral("RG_INSCRICAO")).AsString();
    const bool fisica = tipo == u"F";
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT ATIVA FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE <> :ID AND TIPO_ENTIDADE = :TIPO AND "
                                   "%1 = :DOCUMENTO%2 ORDER BY ID_ENTIDADE")
                        .arg(EssencialSql("CPF_CNPJ"),
                             fisica ? QStringLiteral(" AND %1 = :RG").arg(EssencialSql("RG_INSCRICAO")) : QString()));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(cadastro.IdEntidade());
    q.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("DOCUMENTO")).SetAsString(Essencial(qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).AsString()));
    if (fisica)
        q.ParamByName(QStringLiteral("RG")).SetAsString(Essencial(rg));
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    const QString tipoDocumento = fisica ? QStringLiteral("CPF com a Inscrição Estadual \"%1\"").arg(rg)
                                  : tipo == u"J" ? QStringLiteral("CNPJ")
                                                 : QStringLiteral("Documento");
    if (q.Fields(0).AsInteger() == 0)
        return Recusa{QStringLiteral("Este %1 já está cadastrado e a Entidade encontra-se Inativa, por favor verifique!").arg(tipoDocumento),
                      TipoMensagem::Erro, QStringLiteral("CPF_CNPJ")};
    return Recusa{QStringLiteral("Este %1 já existe!").arg(tipoDocumento), TipoMensagem::Erro,
                  fisica && doDocumento ? QStringLiteral("RG_INSCRICAO") : QStringLiteral("CPF_CNPJ")};
}

void TF_Entidade2_Detalhe::DocumentoExit(bool doDocumento)
{
    if (!EmDigitacao(qryEntidade) || !qryEntidade.Modified())
        return;
    const QString documento = qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).AsString();
    if (documento.trimmed().isEmpty() || !std::any_of(documento.begin(), documento.end(), [](QChar c) { return c.isDigit(); }))
        return;
    const auto recusada = [this](const Recusa& r) {
        ui::MessageDlg(r.mensagem, TipoDialogo(r.tipo), ui::mbOK);
        foca(r.campo);
        Abort();
    };
    const ResultadoDocumento r = VerificaDocumento(cfg_, ficha(), consultas().cnpjValido);
    if (r.marcaTemporario)
        qryEntidade.FieldByName(QStringLiteral("DOCUMENTO_TEMPORARIO")).SetValue(Variant(1));
    if (!r.aprovado && r.mensagem)
        recusada(*r.mensagem);
    if (r.mensagem)
        ui::MessageDlg(r.mensagem->mensagem, TipoDialogo(r.mensagem->tipo), ui::mbOK);
    cnpj_ = documento;
    if (cfg_.codigoPaisEmpresa == 55)
        if (auto repetido = documentoRepetido(doDocumento))
            recusada(*repetido);
    if (qryEntidade.State() != db::DataSetState::Insert || qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString() != u"J")
        return;
    if (documento == sefaz->XMLCadastro.CNPJ || !ConsultaSefazHabilitada(QStringLiteral("ENTIDADE"), 0, cadastro.IdEntidade()))
        return;
    ConsultarDadosSefaz(documento, QString(), 0, 0, TTipoConsulta::Cadastro);
}

} // namespace torka::registry
