#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "finance/treasury/modalities/AtualizaFornecedor.h"
#include "finance/treasury/modalities/ChavePix.h"
#include "finance/treasury/modalities/CorteCodigoBarra.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "platform/devices/SerialSettingsDialog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "ui_U_Titulo_Pagar_Detalhe_Modalidade.h"

namespace torka::modalidades {

namespace {
const std::vector<TabBanco> kTabs = {
    {1, "TabBrasil", "edtCodBarBB", "rgTipoLayoutBB", -1},
    {33, "TabSantander", "edtCodBarSantander", "rgTipoLayoutSantander", -1},
    {41, "tabBanrisul", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", -1},
    {237, "TabBradesco", "ed_Codigo_Barra", "rg_Linha_Barra", 0},
    {237, "TabBradescoCNAB240", "edtCodBarBradesco", "rgTipoLayoutBradesco", 1},
    {341, "TabItau", "edtCodBarItau", "rgTipoLayoutItau", -1},
    {356, "TabReal", "edtCodBarReal", "rgTipoLayoutReal", -1},
    {399, "TabHSBC", "edtCodBarHSBC", "rgTipoLayoutHSBC", -1},
    {409, "TabUnibanco", "edtCodBarUnb", "rgTipoLayoutUnb", -1},
    {422, "tabSafra", "edtSafraCodBarraTT", "rgpSafraTipoLayout", -1},
    {637, "tabSofisa", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", -1},
    {745, "TabCitibank", "edtCodBarCtb", "rgTipoLayoutCtb", -1},
    {756, "TbSSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", -1},
};

const QColor kFaceBotao(240, 240, 240);  // the system's button face

// The supplier columns that a favoured party other than the supplier makes read-only.
const char* const kContaFavorecido[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                        "DIGITO_CONTA_FORNECEDOR", "RAZAO_SOCIAL_FAVORECIDO", "CONTA_CORRENTE_FORNECEDOR",
                                        "CNPJ_CPF_FAVORECIDO"};

Variant Valor(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros)
{
    db::Query q;
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
    return q.Eof() ? Variant() : q.Fields(0).Value();
}

bool Layout240(const QString& leiaute) { return leiaute.trimmed() == QLatin1String("CNAB 240"); }
} // namespace

const std::vector<TabBanco>& TabsBanco() { return kTabs; }

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner, ModalidadeDataset& dados,
                                                                       const DadosTitulo& titulo)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_Titulo_Pagar_Detalhe_Modalidade>()), dados_(dados),
      titulo_(titulo)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    SetCaption(QStringLiteral("Modalidade de Pagamento"));
    B_AtualizaCadForn = ToolBar1->AddButton(QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"),
                                            QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"), 130);
    B_Leitor = ToolBar1->AddButton(QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                                   QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"), 70);

    Q_Grid.Name = QStringLiteral("Q_Grid");
    Q_Grid.AddField(QStringLiteral("DESCRICAO_CAMPO"), db::FieldType::String, 60);
    Q_Grid.AddField(QStringLiteral("VALOR_CAMPO"), db::FieldType::String, 100);
    Q_Grid.AddField(QStringLiteral("NOME_CAMPO"), db::FieldType::String, 30);
    DS_Grid.SetDataSet(&Q_Grid);
    // A line is written back into the row before and after the grid moves; lines come only
    // from the field map.
    Q_Grid.BeforeScroll = [this](db::Dataset&) { SetaValorCampoBoleto(false); };
    Q_Grid.AfterScroll = [this](db::Dataset&) { SetaValorCampoBoleto(false); };
    Q_Grid.BeforeInsert = [](db::Dataset&) { Abort(); };
    tela->grdCamposBoleto->SetDataSource(&DS_Grid);

    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Titulo_Modalidade"), &dados_.DS_Titulo_Modalidade).Apply();
    MainTable = &dados_.Q_Titulo_Modalidade;
    FirstTabField = tela->DBEdit2;

    for (const TabBanco& t : kTabs) {
        if (auto* rg = findChild<ui::RadioGroup*>(QLatin1String(t.leiaute))) {
            rg->SetItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
            rg->SetItemIndex(0);
            rg->OnClick = [this](QObject*) { MontaGridCamposBoleto(); };
        }
        if (auto* e = findChild<ui::Edit*>(QLatin1String(t.entrada)))
            e->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
                if (key == Qt::Key_Return || key == Qt::Key_Enter)
                    SetarCodBarraBoleto();
            };
    }
    tela->cxDBRG_tipo_chave_pix->SetItems(
        {QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"), QStringLiteral("Chave Aleatória")});
    tela->cxDBRG_tipo_chave_pix->Values = {tipo_chave::Telefone, tipo_chave::Email, tipo_chave::CpfCnpj, tipo_chave::Aleatoria};

    tela->DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    tela->DBEdit2->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && tela->SpeedButton6->isEnabled())
            tela->SpeedButton6->click();
    };
    tela->SpeedButton6->OnClick = [this](QObject*) { SpeedButton6Click(); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClickModalidade(s); };
    B_AtualizaCadForn->OnClick = [this](QObject*) { B_AtualizaCadFornClick(); };
    B_Leitor->OnClick = [this](QObject*) { B_LeitorClick(); };
    OnShow = [this](QObject* s) { FormShowModalidade(s); };

    ui::ConnectHandler(&Leitor, &LeitorCodBar::CodigoLido, this, [this](const QString& codigo) { CodigoLido(codigo); });
    ui::ConnectHandler(&Leitor.ComPortLeitor, &devices::SerialPort::LampChanged, this, [this] { AtualizaLampadas(); });

    dados_.LeiautePagfor = [this] { return leiaute_pagfor; };
    dados_.GravaCamposBoleto = [this] { SetaValorCampoBoleto(true); };
    dados_.Foca = [this](FocoRecusa foco) {
        QWidget* w = foco == FocoRecusa::ValorBradesco ? static_cast<QWidget*>(tela->DBEdit1)
                     : foco == FocoRecusa::ChavePix   ? static_cast<QWidget*>(tela->DBM_chave_pix)
                                                      : nullptr;
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus();
    };
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade()
{
    dados_.LeiautePagfor = nullptr;
    dados_.GravaCamposBoleto = nullptr;
    dados_.Foca = nullptr;
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::EmEdicao() const
{
    return Q().State() == db::DataSetState::Insert || Q().State() == db::DataSetState::Edit;
}

int TF_Titulo_Pagar_Detalhe_Modalidade::Banco() const
{
    db::Field* f = Q().Active() ? Q().FindField(QStringLiteral("CODIGO_BANCO_MODALIDADE")) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString TF_Titulo_Pagar_Detalhe_Modalidade::Modalidade() const
{
    return Q().FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString().trimmed();
}

ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::Tab(const TabBanco& t) const
{
    return findChild<ui::TabSheet*>(QLatin1String(t.tab));
}

const TabBanco* TF_Titulo_Pagar_Detalhe_Modalidade::TabAtual() const
{
    const int banco = Banco();
    for (const TabBanco& t : kTabs)
        if (t.banco == banco && (t.cnab240 < 0 || (t.cnab240 == 1) == Layout240(leiaute_pagfor)))
            return &t;
    return nullptr;
}

ui::Edit* TF_Titulo_Pagar_Detalhe_Modalidade::EntradaCodBar() const
{
    const TabBanco* t = TabAtual();
    return t ? findChild<ui::Edit*>(QLatin1String(t->entrada)) : nullptr;
}

ui::RadioGroup* TF_Titulo_Pagar_Detalhe_Modalidade::LeiauteCodBar() const
{
    const TabBanco* t = TabAtual();
    return t ? findChild<ui::RadioGroup*>(QLatin1String(t->leiaute)) : nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco()
{
    const TabBanco* atual = MainTable && MainTable->Active() ? TabAtual() : nullptr;
    for (const TabBanco& t : kTabs)
        if (ui::TabSheet* tab = Tab(t))
            tab->SetTabVisible(&t == atual);
    if (atual)
        tela->PageControl1->SetActivePage(Tab(*atual));
    // The PIX page shows for the PIX modalities.
    const bool pix = Q().Active() && ModalidadePix(Modalidade());
    tela->TabPix->SetTabVisible(pix);
    tela->PageControlBradescoCNAB240->setVisible(pix);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShowModalidade(QObject* sender)
{
    MainTable = &dados_.Q_Titulo_Modalidade;
    FirstTabField = tela->DBEdit2;
    B_Novo->setEnabled(titulo_.utiliza_devolucao == 0);
    const bool inserindo = Q().State() == db::DataSetState::Insert;
    // A new row starts without a paying bank: no layout of an earlier one carries over.
    leiaute_pagfor = inserindo ? QString() : Q().FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString();
    MostraTabBanco();
    FormShow(sender);
    Q_Grid.Close();

    auto campo = [this](const char* nome) -> db::Field& { return Q().FieldByName(QLatin1String(nome)); };
    const QString modalidade = Modalidade();
    if (!ModalidadePix(modalidade) && !campo("CODIGO_BANCO_FORNECEDOR").IsNull()) {
        try {
            const Variant nome = Valor(QStringLiteral("/* PRG #6110 */ SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                                       {{"BANCO", campo("CODIGO_BANCO_FORNECEDOR").Value()}});
            if (EmEdicao() && campo("BANCO_CREDITO").Value() != nome)
                campo("BANCO_CREDITO").SetValue(nome);
        } catch (const Exception&) {
            // The name is only shown; a failed look-up leaves it as it was.
        }
    }
    for (const TabBanco& t : kTabs) {
        if (auto* e = findChild<ui::Edit*>(QLatin1String(t.entrada)))
            e->SetText(QString());
        if (auto* rg = findChild<ui::RadioGroup*>(QLatin1String(t.leiaute)))
            rg->SetItemIndex(0);
    }
    if (inserindo) {
        const struct {
            const char* modalidade;
            const char* fornecedor;
        } conta[] = {{"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
                     {"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
                     {"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
                     {"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
                     {"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}};
        for (const auto& c : conta) {
            if (!campo(c.modalidade).AsString().trimmed().isEmpty())
                continue;
            try {
                const Variant v = RetornaCampo(QStringLiteral("TORKA_MAT.FORNECEDOR"), QLatin1String(c.fornecedor),
                                               QStringLiteral("Codigo_Fornecedor"), QString(), Variant(titulo_.codigoFornecedor));
                if (!v.isNull())
                    campo(c.modalidade).SetValue(v);
            } catch (const Exception&) {
                // A default the registry cannot give is left empty for the user.
            }
        }
    }
    // A PIX modality pays a key or a QR code, not an account.
    if (EmEdicao() && (modalidade == codigo::PixChave || (modalidade == codigo::PixQrCode && !inserindo))) {
        for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            campo(c).Clear();
        if (modalidade == codigo::PixChave)
            campo("PIX_QRCODE").Clear();
        else {
            campo("TIPO_CHAVE").Clear();
            campo("CHAVE_PIX").Clear();
        }
    }
    B_AtualizaCadForn->setEnabled(titulo_.codigoFavorecido == 0);
    if (const auto p = LeParametrosLeitor(RetornaEmpresa().AsInteger(), NomeComputadorCliente()))
        if (!Leitor.AbreConexao(p))
            ui::MessageDlg(MsgAbreLeitor, ui::MsgDlgType::Error, ui::mbOK);
    AtualizaLampadas();
    if (titulo_.codigoFavorecido > 0) {
        for (ui::DBEdit* e : findChildren<ui::DBEdit*>())
            for (const char* c : kContaFavorecido)
                if (e->DataField().compare(QLatin1String(c), Qt::CaseInsensitive) == 0) {
                    e->SetReadOnly(true);
                    e->SetColor(kFaceBotao);
                }
    }
    NovoCodBanco = campo("CODIGO_BANCO_FORNECEDOR").IsNull() ? 0 : campo("CODIGO_BANCO_FORNECEDOR").AsFloat();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit()
{
    db::Field& banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    if (!banco.IsNull() && banco.AsInteger() != 0) {
        db::Field& fornecedor = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        if (EmEdicao() && fornecedor.AsString().trimmed().isEmpty()) {
            // The stored row's bank, the supplier's, then its entity's active account. A value
            // the user typed is kept.
            const Variant padrao = Valor(
                QStringLiteral("/* PRG #6110 */ SELECT NVL(TO_NUMBER(M.CODIGO_BANCO_FORNECEDOR), NVL(F.CODIGO_BANCO, E.CODIGO_BANCO))\n"
                               "FROM TORKA_FIN.TITULO_PAGAR T\n"
                               "  JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                               "  LEFT JOIN TORKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = :TITULO_MODALIDADE\n"
                               "  LEFT JOIN TORKA_FIN.CONTA_CORRENTE_ENTIDADE E ON E.ID_CONTA_CORRENTE_ENTIDADE =\n"
                               "    (SELECT MIN(E2.ID_CONTA_CORRENTE_ENTIDADE) FROM TORKA_FIN.CONTA_CORRENTE_ENTIDADE E2\n"
                               "      WHERE E2.ID_ENTIDADE = F.ID_ENTIDADE AND E2.ATIVA = 1)\n"
                               "WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                {{"TITULO", Q().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()},
                 {"TITULO_MODALIDADE", Q().FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).Value()}});
            if (!padrao.isNull()) {
                fornecedor.SetValue(padrao);
                Q().FieldByName(QStringLiteral("BANCO_CREDITO"))
                    .SetValue(Valor(QStringLiteral("/* PRG #6110 */ SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                                    {{"BANCO", padrao}}));
            }
        }
        db::Query b;
        b.SQL().SetText(QStringLiteral("/* PRG #6110 */ SELECT NOME, LEIAUTE_PAGFOR FROM TORKA_FIN.BANCO "
                                       "WHERE CODIGO_BANCO = :BANCO AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL"));
        b.ParamByName(QStringLiteral("BANCO")).SetValue(banco.Value());
        b.Open();
        const Variant nome = b.Eof() ? Variant() : b.Fields(0).Value();
        leiaute_pagfor = b.Eof() ? QString() : b.Fields(1).AsString();
        if (EmEdicao())
            Q().FieldByName(QStringLiteral("BANCO_MODALIDADE")).SetValue(nome);
        if (leiaute_pagfor.trimmed().isEmpty()) {
            for (const TabBanco& t : kTabs)
                if (ui::TabSheet* tab = Tab(t))
                    tab->SetTabVisible(false);
            ui::MessageDlg(QStringLiteral("Banco não Localizado! Por favor, verifique!"), ui::MsgDlgType::Error, ui::mbOK);
            Abort();
        }
    }
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click()
{
    tela->DBEdit2->setFocus();
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(QStringLiteral("/* PRG #6110 */ SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TORKA_FIN.BANCO "
                                               "WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND NOME LIKE :WORDSEARCH"));
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant banco = dialogo.Open();
    if (banco.isNull() || !EmEdicao())
        return;
    Q().FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).SetValue(banco);
    DBEdit2Exit();
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::ConfereChaveBradescoCnab240()
{
    tela->DBM_chave_pix->UpdateRecord();
    const QString tipo = Q().FieldByName(QStringLiteral("TIPO_CHAVE")).AsString().trimmed();
    const QString chave = Q().FieldByName(QStringLiteral("CHAVE_PIX")).AsString();
    if (Resultado r = ConfereChave(tipo, chave)) {
        if (tela->DBM_chave_pix->isVisible())
            tela->DBM_chave_pix->setFocus();
        MostraRecusa(*r);
    }
    if (EmEdicao() && !chave.trimmed().isEmpty() && NormalizaChave(tipo, chave) != chave)
        Q().FieldByName(QStringLiteral("CHAVE_PIX")).SetAsString(NormalizaChave(tipo, chave));
    return true;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    if (Banco() == 41) {
        const bool camaraPix = Q().FieldByName(QStringLiteral("CODIGO_COMPENSACAO")).AsString().trimmed() == QLatin1String("009");
        if (Resultado r = RegrasPixBanrisul(dados_.LinhaAtual(), camaraPix))
            MostraRecusa(*r);
    }
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClickModalidade(QObject* sender)
{
    ExecutaOnExit();
    if (Modalidade() == codigo::PixChave)
        ConfereChaveBradescoCnab240();
    if (titulo_.utiliza_devolucao == 1) {
        ConfereChaveBradescoCnab240();
        try {
            if (EmEdicao())
                Q().Post();
            Q().ApplyUpdates();
            Q().CommitUpdates();
        } catch (...) {
            if (Q().State() == db::DataSetState::Browse)
                Q().Edit();
            throw;
        }
        Close();
        return;
    }
    EditorDeRegistro::B_GravaClick(sender);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick()
{
    if (ui::MessageDlg(QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no "
                                      "cadastro do fornecedor?"),
                       ui::MsgDlgType::Information, ui::mbYesNo) != ui::mrYes)
        return;
    ExecutaOnExit();
    const ResultadoAtualizacao r =
        AtualizaCadastroFornecedor(dados_.LinhaAtual(), titulo_.codigoFornecedor, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    if (!r.mensagem.isEmpty())
        ui::MessageDlg(r.mensagem, r.tipo, ui::mbOK);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick()
{
    try {
        if (Leitor.ComPortLeitor.Connected())
            Leitor.ComPortLeitor.Close();
        devices::EditSerialSettings(Leitor.ComPortLeitor.Settings, this);
        Leitor.ComPortLeitor.Open();
    } catch (const Exception&) {
        // The reader is optional: the screen carries on without it, its lamp says so.
    }
    AtualizaLampadas();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaLampadas()
{
    const QString texto = Leitor.ComPortLeitor.Connected() ? QStringLiteral("Leitor CodBar ativado")
                                                           : QStringLiteral("Leitor CodBar desativado");
    for (const TabBanco& t : kTabs)
        if (auto* l = findChild<ui::Label*>(QStringLiteral("lblLeitor_") + QLatin1String(t.tab)))
            l->setText(texto);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoLido(const QString& codigo)
{
    const QString nome = EntradaDoPacote(Banco(), leiaute_pagfor, Modalidade());
    ui::Edit* entrada = nome.isEmpty() ? nullptr : findChild<ui::Edit*>(nome);
    // A tab without its tax bar-code entry takes the code in its free entry.
    if (!entrada && !nome.isEmpty())
        entrada = EntradaCodBar();
    if (!entrada) {
        ui::MessageDlg(MsgBancoLeitor, ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    entrada->SetText(codigo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    ui::Edit* entrada = EntradaCodBar();
    ui::RadioGroup* leiaute = LeiauteCodBar();
    if (!entrada || !leiaute || !EmEdicao())
        return;
    LinhaModalidade linha = dados_.LinhaAtual();
    const ResultadoCorte r = modalidades::SetarCodBarraBoleto(linha, entrada->Text(),
                                                 leiaute->ItemIndex() == 1 ? TipoLayout::LinhaDigitavel : TipoLayout::CodigoBarra);
    if (r.cortado)
        dados_.EscreveLinha(linha);
    MontaGridCamposBoleto();
    if (r.recusa)
        MostraRecusa(*r.recusa);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCamposBoleto()
{
    const TabBanco* t = TabAtual();
    if (!t)
        return;
    // Bradesco's grid follows the choice of its own tab.
    auto* escolha = findChild<ui::RadioGroup*>(t->banco == 237 ? QStringLiteral("rg_Linha_Barra") : QLatin1String(t->leiaute));
    if (!escolha || Q().FieldByName(QStringLiteral("ID_TIPO_CODBAR")).IsNull())
        return;
    db::Query pares;
    pares.SQL().SetText(QStringLiteral("/* PRG #6103 */ SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM TORKA_FIN.V_CONFIG_BOLETO "
                                       "WHERE NVL(ID_TIPO_CODBAR, 0) = :ID_TIPO_CODBAR AND TIPO = :TIPO"));
    pares.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).SetAsFloat(Q().FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsFloat());
    pares.ParamByName(QStringLiteral("TIPO")).SetAsInteger(escolha->ItemIndex());
    pares.Open();
    Q_Grid.Close();
    if (pares.Eof())
        return;
    const auto antes = Q_Grid.BeforeScroll, depois = Q_Grid.AfterScroll, insere = Q_Grid.BeforeInsert;
    Q_Grid.BeforeScroll = Q_Grid.AfterScroll = Q_Grid.BeforeInsert = nullptr;
    Q_Grid.Open();
    for (; !pares.Eof(); pares.Next()) {
        const QString nome = pares.Fields(1).AsString();
        db::Field* coluna = Q().FindField(NomeDaColuna(nome));
        QString valor = QStringLiteral(" ");
        if (coluna && !coluna->IsNull())
            valor = coluna->Value().isNumeric() ? FormatFloat(QStringLiteral("0.##"), coluna->AsFloat()) : coluna->AsString();
        Q_Grid.Append();
        Q_Grid.FieldByName(QStringLiteral("DESCRICAO_CAMPO")).SetAsString(pares.Fields(0).AsString());
        Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO")).SetAsString(valor);
        Q_Grid.FieldByName(QStringLiteral("NOME_CAMPO")).SetAsString(nome);
        Q_Grid.Post();
    }
    Q_Grid.First();
    if (tela->grdCamposBoleto->ColumnCount() >= 2) {
        tela->grdCamposBoleto->SetColumnCaption(0, QStringLiteral("Campo"));
        tela->grdCamposBoleto->SetColumnCaption(1, QStringLiteral("Valor"));
        tela->grdCamposBoleto->SetColumnVisible(QStringLiteral("NOME_CAMPO"), false);
    }
    Q_Grid.BeforeScroll = antes;
    Q_Grid.AfterScroll = depois;
    Q_Grid.BeforeInsert = insere;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos)
{
    if (!EmEdicao() || !Q_Grid.Active() || Q_Grid.IsEmpty())
        return;
    auto escreve = [this] {
        const QString nome = Q_Grid.FieldByName(QStringLiteral("NOME_CAMPO")).AsString().trimmed();
        if (nome.isEmpty())
            return;
        db::Field* coluna = Q().FindField(NomeDaColuna(nome));
        if (!coluna)
            return;
        // The blank that stands for an empty value is not a value.
        const QString valor = Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO")).AsString().trimmed();
        if (valor.isEmpty())
            coluna->Clear();
        else if (coluna->AsString() != valor)
            coluna->SetAsString(valor);
    };
    if (Q_Grid.State() == db::DataSetState::Edit)
        Q_Grid.Post();
    if (!todosCampos) {
        escreve();
        return;
    }
    const auto antes = Q_Grid.BeforeScroll, depois = Q_Grid.AfterScroll;
    Q_Grid.BeforeScroll = Q_Grid.AfterScroll = nullptr;
    for (Q_Grid.First(); !Q_Grid.Eof(); Q_Grid.Next())
        escreve();
    Q_Grid.Last();
    Q_Grid.BeforeScroll = antes;
    Q_Grid.AfterScroll = depois;
}

} // namespace torka::modalidades
