// The payable editor's field searches, the exits of the header and payee fields that check a
// code against its table, the collection place of purchase-invoice titles and the origin group.
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "finance/payables/titles/TituloPagarDataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"


namespace torka::payables {

namespace {

const QColor kBrancoPesquisa(Qt::white);
const QColor kMenuPesquisa(240, 240, 240);  // the system's button face and menu colour

Variant PrimeiroValorPesquisa(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros)
{
    db::Query q;
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
    Variant v = q.Eof() ? Variant() : q.Fields(0).Value();
    q.Close();
    return v;
}

// The search dialogs of the platform: the older one takes its statement and bound values in its
// query, the newer one its statement.
Variant AbreDialogoPesquisa(QWidget* dono, const PesquisaDeCampo& p)
{
    if (p.dialogoAntigo) {
        forms::TF_PesquisaGlobal dialogo(dono);
        dialogo.Query.SQL().SetText(p.sql);
        for (const auto& [nome, valor] : p.parametros)
            dialogo.Query.ParamByName(nome).SetValue(valor);
        dialogo.ResultField = p.resultado;
        dialogo.WordSearch = p.buscaPorPalavra;
        return dialogo.Open();
    }
    forms::TF_PesquisaGlobal5 dialogo(dono);
    return dialogo.Open({.SQL = p.sql, .ResultField = p.resultado, .DefaultField = 1, .DefaultOperator = 1,
                         .Style = forms::pgWordSearch});
}

void PintaCampoPesquisa(ui::Edit* e) { e->SetColor(e->isEnabled() ? kBrancoPesquisa : kMenuPesquisa); }

} // namespace

void TF_Titulo_Pagar_Detalhe::LigaPesquisas()
{
    ExecutaPesquisa = [this](const PesquisaDeCampo& p) { return AbreDialogoPesquisa(this, p); };
    auto* t = tela.get();
    struct Ligacao {
        ui::SpeedButton* botao;
        QWidget* campo;
        CampoPesquisado pesquisa;
        bool soComBotaoAtivo;
    };
    const Ligacao ligacoes[] = {
        {t->b_Empresa, t->DBEdit20, CampoPesquisado::Empresa, false},
        {t->B_Local, t->DBEdit13, CampoPesquisado::Local, false},
        {t->B_Especie, t->DBEdit15, CampoPesquisado::Especie, false},
        {t->b_Fornecedor, t->DBEdit2, CampoPesquisado::Fornecedor, false},
        {t->b_indice, t->DBEdit4, CampoPesquisado::Indice, false},
        {t->b_Banco, t->DBEdit10, CampoPesquisado::Banco, false},
        {t->B_Contrato, t->DBEdit18, CampoPesquisado::Contrato, false},
        {t->b_Matricula, t->dbdtDocumento, CampoPesquisado::Matricula, true},
        {t->btnFavorecido, t->edtFavorecido, CampoPesquisado::Favorecido, true},
        {t->btnOrdemVenda, t->edtOrdemExp, CampoPesquisado::OrdemVenda, true},
    };
    for (const Ligacao& l : ligacoes) {
        const CampoPesquisado pesquisa = l.pesquisa;
        l.botao->OnClick = [this, pesquisa](QObject*) { PesquisaCampo(pesquisa); };
        // F3 in the field runs its button; the enrolment, payee and sales order only while it
        // is enabled.
        ui::SpeedButton* botao = l.botao;
        const bool soAtivo = l.soComBotaoAtivo;
        if (auto* controle = qobject_cast<ui::Edit*>(l.campo))
            controle->OnKeyDown = [this, pesquisa, botao, soAtivo](QObject*, int& key, Qt::KeyboardModifiers) {
                if (key == Qt::Key_F3 && (!soAtivo || botao->isEnabled()))
                    PesquisaCampo(pesquisa);
            };
    }
    auto saida = [this](ui::DataAware* controle, void (TF_Titulo_Pagar_Detalhe::*handler)()) {
        controle->OnExit = [this, handler](QObject*) { (this->*handler)(); };
    };
    saida(t->DBEdit20, &TF_Titulo_Pagar_Detalhe::DBEdit20Exit);
    saida(t->DBEdit13, &TF_Titulo_Pagar_Detalhe::DBEdit13Exit);
    saida(t->DBEdit18, &TF_Titulo_Pagar_Detalhe::DBEdit18Exit);
    saida(t->DBEdit10, &TF_Titulo_Pagar_Detalhe::DBEdit10Exit);
    saida(t->edtFavorecido, &TF_Titulo_Pagar_Detalhe::edtFavorecidoExit);
    saida(t->edtOrdemExp, &TF_Titulo_Pagar_Detalhe::edtOrdemExpExit);
    t->RG_Origem->OnEnter = [this](QObject*) { oldOrigem = tela->RG_Origem->ItemIndex(); };
    ui::ConnectHandler(t->PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (tela->PageControl1->ActivePage() == tela->tbFavorecido && Q().Active())
            AjustaRotuloFavorecido();
    });
    t->RG_Origem->OnClick = [this](QObject*) { RG_OrigemClick(); };
}

void TF_Titulo_Pagar_Detalhe::PesquisaCampo(CampoPesquisado campo)
{
    auto* t = tela.get();
    struct Destino {
        QWidget* controle;
        const char* coluna;
        void (TF_Titulo_Pagar_Detalhe::*saida)();
        bool comoTexto;
    };
    Destino d{};
    switch (campo) {
    case CampoPesquisado::Empresa: d = {t->DBEdit20, "CODIGO_EMPRESA", &TF_Titulo_Pagar_Detalhe::DBEdit20Exit, false}; break;
    case CampoPesquisado::Local: d = {t->DBEdit13, "CODIGO_EMPRESA_LOCAL", &TF_Titulo_Pagar_Detalhe::DBEdit13Exit, false}; break;
    case CampoPesquisado::Especie: d = {t->DBEdit15, "CODIGO_ESPECIE", &TF_Titulo_Pagar_Detalhe::DBEdit15Exit, true}; break;
    case CampoPesquisado::Fornecedor: d = {t->DBEdit2, "CODIGO_FORNECEDOR", &TF_Titulo_Pagar_Detalhe::DBEdit2Exit, false}; break;
    case CampoPesquisado::Indice: d = {t->DBEdit4, "CODIGO_INDICE", &TF_Titulo_Pagar_Detalhe::DBEdit4Exit, false}; break;
    case CampoPesquisado::Banco: d = {t->DBEdit10, "CODIGO_BANCO", &TF_Titulo_Pagar_Detalhe::DBEdit10Exit, false}; break;
    case CampoPesquisado::Contrato: d = {t->DBEdit18, "ID_CONTRATO", nullptr, false}; break;
    case CampoPesquisado::Matricula: d = {t->dbdtDocumento, "DOCUMENTO", nullptr, true}; break;
    case CampoPesquisado::Favorecido: d = {t->edtFavorecido, "CODIGO_FAVORECIDO", &TF_Titulo_Pagar_Detalhe::edtFavorecidoExit, false}; break;
    case CampoPesquisado::OrdemVenda: d = {t->edtOrdemExp, "ID_ORDEM_VENDA", &TF_Titulo_Pagar_Detalhe::edtOrdemExpExit, true}; break;
    case CampoPesquisado::TabelaRateio: return;  // the distribution tab's own search
    }
    if (d.controle->isVisible() && d.controle->isEnabled())
        d.controle->setFocus();
    TituloPesquisado titulo;
    titulo.fornecedor = Q().FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat();
    titulo.empresa = Q().FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    titulo.usuario = RetornaUsuario();
    const PesquisaDeCampo pesquisa = MontaPesquisa(campo, titulo);
    const Variant escolhido = ExecutaPesquisa ? ExecutaPesquisa(pesquisa) : Variant();
    if (escolhido.isNull())
        return;
    if (!EmEdicao())
        Q().Edit();
    db::Field& f = Q().FieldByName(QLatin1String(d.coluna));
    if (d.comoTexto)
        f.SetAsString(escolhido.AsString());
    else
        f.SetValue(escolhido);
    if (d.saida)
        (this->*d.saida)();
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit()
{
    db::Field& empresa = Q().FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    if (!EmEdicao() || empresa.IsNull())
        return;
    VerificaEmpresaPermitida(empresa.AsInteger(), tela->DBEdit20);
    AplicaLocalCobranca();
    Q().FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
        .SetValue(PrimeiroValorPesquisa(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                                        {{"E", empresa.Value()}}));
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit()
{
    db::Field& local = Q().FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    if (!EmEdicao() || local.IsNull())
        return;
    VerificaEmpresaPermitida(local.AsInteger(), tela->DBEdit13);
    Q().FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))
        .SetValue(PrimeiroValorPesquisa(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                                        {{"E", local.Value()}}));
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit()
{
    const int indice = tela->RG_Origem->ItemIndex();
    if (tela->RG_Origem->Values.value(indice) != QLatin1String("T") || Q().FieldByName(QStringLiteral("ID_CONTRATO")).IsNull())
        return;
    const bool doFornecedor = !PrimeiroValorPesquisa(
        QStringLiteral("SELECT 1 FROM TORKA_FIN.CONTRATO C JOIN TORKA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                       "WHERE C.ID_CONTRATO = :CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')\n"
                       "  AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR)"),
        {{"CONTRATO", Q().FieldValues(QStringLiteral("ID_CONTRATO"))},
         {"FORNECEDOR", Q().FieldValues(QStringLiteral("CODIGO_FORNECEDOR"))}}).isNull();
    if (!doFornecedor) {
        ui::MessageBox(QStringLiteral("Este contrato não pertence a este fornecedor !"), QStringLiteral(".:: Advertência ::."),
                       ui::MB_ICONWARNING);
        if (tela->DBEdit18->isVisible()) tela->DBEdit18->setFocus();
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit()
{
    db::Field& banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO"));
    if (!EmEdicao() || banco.IsNull())
        return;
    Q().FieldByName(QStringLiteral("NOME_BANCO"))
        .SetValue(PrimeiroValorPesquisa(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :B"),
                                        {{"B", banco.Value()}}));
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit()
{
    if (Q().FieldByName(QStringLiteral("CODIGO_FAVORECIDO")).AsFloat() == 0)
        return;
    db::Query f;
    f.SQL().SetText(QStringLiteral(
        "SELECT FV.RAZAO_SOCIAL, FV.CGC, FV.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA, CCE.DIGITO_AGENCIA, CCE.CONTA,\n"
        "  CCE.DIGITO_CONTA, CCE.TIPO_PESSOA_FAVORECIDO, B.NOME\n"
        "FROM TORKA_MAT.FORNECEDOR FV\n"
        "  JOIN TORKA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_ENTIDADE_FAVORECIDO = FV.ID_ENTIDADE\n"
        "  JOIN TORKA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE AND F.CODIGO_FORNECEDOR = :FORNECEDOR\n"
        "  LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO\n"
        "WHERE FV.CODIGO_FORNECEDOR = :FAVORECIDO"));
    f.ParamByName(QStringLiteral("FORNECEDOR")).SetValue(Q().FieldValues(QStringLiteral("CODIGO_FORNECEDOR")));
    f.ParamByName(QStringLiteral("FAVORECIDO")).SetValue(Q().FieldValues(QStringLiteral("CODIGO_FAVORECIDO")));
    f.Open();
    if (!EmEdicao())
        Q().Edit();
    auto poe = [this](const char* campo, const Variant& v) { Q().FieldByName(QLatin1String(campo)).SetValue(v); };
    if (f.Eof()) {
        for (const char* campo : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            Q().FieldByName(QLatin1String(campo)).Clear();
        ui::MessageBox(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), QStringLiteral(".:: Advertência ::."),
                       ui::MB_ICONWARNING);
        Abort();
    }
    auto texto = [&f](int i) { return f.Fields(i).AsString(); };
    poe("RAZAO_FAVORECIDO", f.Fields(0).Value());
    poe("CGC_FAVORECIDO", f.Fields(1).Value());
    poe("BANCO_FAV", texto(3) + u'-' + texto(9));
    poe("CODIGO_AGENCIA_FAV", texto(4) + u'-' + texto(5));
    poe("CONTA_CORRENTE_FAV", texto(6) + u'-' + texto(7));
    poe("CODIGO_BANCO_FAVORECIDO_CCE", f.Fields(3).Value());
    poe("AGENCIA_FAVORECIDO_CCE", f.Fields(4).Value());
    poe("DIGITO_AGENCIA_CCE", f.Fields(5).Value());
    poe("CONTA_FAVORECIDO_CCE", f.Fields(6).Value());
    poe("DIGITO_CONTA_FAVORECIDO_CCE", f.Fields(7).Value());
    poe("TIPO_PESSOA_FAVORECIDO_CCE", f.Fields(8).Value());
    AjustaRotuloFavorecido();
}

void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit() { MostraOrdemVenda(); }

void TF_Titulo_Pagar_Detalhe::AjustaRotuloFavorecido()
{
    const QString pessoa = Q().FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE")).AsString();
    tela->lblCNPJ->setText(pessoa == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    Q().FieldByName(QStringLiteral("CGC_FAVORECIDO"))
        .SetEditMask(pessoa == QLatin1String("J")   ? RetornaConfiguracao(QStringLiteral("MASCARA_CNPJ")).AsString()
                     : pessoa == QLatin1String("F") ? RetornaConfiguracao(QStringLiteral("MASCARA_CPF")).AsString()
                                                    : QString());
}

void TF_Titulo_Pagar_Detalhe::AplicaLocalCobranca()
{
    if (Q().FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("M"))
        return;
    db::Query p;
    p.SQL().SetText(QStringLiteral(
        "SELECT P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL FROM TORKA_FIN.PARAMETRO_LOCAL_COBRANCA P\n"
        "  LEFT JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL\n"
        "WHERE P.CODIGO_EMPRESA = :EMPRESA AND UPPER(P.USUARIO) = UPPER(TRIM(:USUARIO))"));
    p.ParamByName(QStringLiteral("EMPRESA")).SetValue(Q().FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    p.ParamByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario());
    p.Open();
    const bool temLocal = !p.Eof();
    if (temLocal && (Q().State() == db::DataSetState::Insert ||
                     (EmEdicao() && Q().FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsFloat() == 0))) {
        Q().FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).SetValue(p.Fields(0).Value());
        Q().FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL")).SetValue(p.Fields(1).Value());
    }
    tela->DBEdit13->setEnabled(!temLocal);
    tela->B_Local->setEnabled(!temLocal);
    PintaCampoPesquisa(tela->DBEdit13);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick()
{
    auto* t = tela.get();
    const int indice = t->RG_Origem->ItemIndex();
    const bool comNotas = indice >= 0 && indice <= 2;  // invoices, contracts, advances
    t->TabSheet6->SetTabVisible(comNotas);
    t->DBEdit20->setEnabled(!comNotas);
    t->b_Empresa->setEnabled(!comNotas);
    if (indice == 0 && EmEdicao() && Q().FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("M"))
        Q().FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("M"));
    if (Q().State() == db::DataSetState::Edit && RetornaConfiguracao(QStringLiteral("utiliza_replicacao_dados")).AsFloat() == 1 &&
        !Q().FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull()) {
        t->DBEdit20->setEnabled(false);
        t->b_Empresa->setEnabled(false);
    }
    PintaCampoPesquisa(t->DBEdit2);
    PintaCampoPesquisa(t->DBEdit20);
    AplicaLocalCobranca();
    if (comNotas) {
        // Back on an origin that keeps invoices: nothing is to leave them.
        dados_.DescartaDesvinculo();
        oldOrigem = indice;
        return;
    }
    if (indice > 2 && !dados_.DesvinculoPendente() && dados_.TituloTemNotas()) {
        const int resposta = ui::MessageDlg(QStringLiteral("As notas relacionadas ao título serão excluidas!\nConfirma a exclusão?"),
                                            ui::MsgDlgType::Warning, ui::mbYesNo);
        if (resposta != ui::mrYes) {
            t->RG_Origem->SetItemIndex(oldOrigem);
            if (EmEdicao() && oldOrigem >= 0)
                Q().FieldByName(QStringLiteral("ORIGEM")).SetAsString(t->RG_Origem->Values.value(oldOrigem));
            t->RG_Origem->setFocus();
            return;
        }
        // The invoices leave with the title's save, so cancelling the editor keeps them.
        dados_.MarcaDesvinculoNotas();
    }
    oldOrigem = indice;
}

} // namespace torka::payables
