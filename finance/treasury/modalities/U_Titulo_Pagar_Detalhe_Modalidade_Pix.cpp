// The PIX pages of the modality screen: Itaú's page (tbPIX) gets its inputs, the key type
// cxTipoChave, the key memoChave, the QR code memoQRCode, the account type and the service
// choice cxDBRG_itau_pix, and Sofisa's page (tabSofisaPIX) the same under its names;
// Bradesco CNAB 240's page (TabPix) gets the account type and its service choice
// cxDBRG_tipo_do_pagamento; Banrisul's account page the PIX key and account type. The key
// fields of the four take the key rules while typing, on leaving and when the key type
// changes.
#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "ui_U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "core/pix/ChavePix.h"
#include "finance/treasury/modalities/ListasModalidade.h"
#include "finance/treasury/modalities/Recusa.h"

#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTextCursor>

namespace torka::modalidades {

namespace {

using Itens = std::vector<std::pair<const char*, const char*>>;

// The service of an Itaú payment, as its account page offers it ("Fornecedores" "20" the third).
const Itens kServicoItau = {{"Dividendos", "10"}, {"Debêntures ", "15"}, {"Fornecedores", "20"}, {"Tributos", "22"},
                            {"Salários", "30"}, {"Fundos De Investimentos", "40"}, {"Sinistros De Seguros", "50"},
                            {"Despesas Viajante Em Trânsito", "60"}, {"Representantes Autorizados", "80"},
                            {"Benefícios", "90"}, {"Diversos", "98"}};
// The service of a Bradesco CNAB 240 payment, as its account page offers it (" Crédito em Conta" "01" the
// first); Sofisa's PIX page offers the same.
const Itens kServicoBradesco = {{" Crédito em Conta", "01"}, {"Pagamento de Aluguel/Condomínio", "02"},
                                {"Pagamento de Duplicata/Títulos", "03"}, {"Pagamento de Dividendos", "04"},
                                {"Pagamento de Mensalidade Escolar", "05"}, {"Pagamento de Salários", "06"},
                                {"Pagamento a Fornecedores", "07"}, {"Operações de Câmbios/Fundos/Bolsa de Valores", "08"},
                                {"Repasse de Arrecadação/Pagamento de Tributos", "09"}};

// The items of a choice side by side, in columns filled top to bottom.
void EmColunas(ui::RadioGroup* rg, int colunas)
{
    if (colunas < 2)
        return;
    delete rg->layout();
    auto* grade = new QGridLayout(rg);
    grade->setVerticalSpacing(0);
    grade->setContentsMargins(6, rg->title().isEmpty() ? 0 : 14, 6, rg->title().isEmpty() ? 0 : 2);
    const auto botoes = rg->findChildren<QRadioButton*>();
    const int linhas = (int(botoes.size()) + colunas - 1) / colunas;
    for (int i = 0; i < int(botoes.size()); ++i)
        grade->addWidget(botoes[i], i % linhas, i / linhas);
}

OpcoesGrupo Opcoes(const Itens& itens)
{
    OpcoesGrupo g;
    for (const auto& [texto, valor] : itens) {
        g.itens << QString::fromUtf8(texto);
        g.valores << QLatin1String(valor);
    }
    return g;
}

ui::DBRadioGroup* Escolha(QWidget* pagina, const char* nome, const char* titulo, const char* coluna, const OpcoesGrupo& opcoes,
                          const QRect& onde, int colunas, db::DataSource* fonte)
{
    auto* rg = new ui::DBRadioGroup(pagina);
    rg->setObjectName(QLatin1String(nome));
    rg->setGeometry(onde);
    rg->setTitle(QString::fromUtf8(titulo));
    rg->Values = opcoes.valores;
    rg->SetItems(opcoes.itens);
    EmColunas(rg, colunas);
    rg->Bind(fonte, QLatin1String(coluna));
    rg->show();
    return rg;
}

ui::DBMemo* Memo(QWidget* pagina, const char* nome, const char* rotulo, const char* coluna, const QRect& onde,
                 db::DataSource* fonte)
{
    auto* l = new ui::Label(pagina);
    l->setObjectName(QStringLiteral("lbl") + QLatin1String(nome));
    l->SetCaption(QString::fromUtf8(rotulo));
    l->setGeometry(onde.x(), onde.y() - 16, onde.width(), 16);
    l->show();
    auto* m = new ui::DBMemo(pagina);
    m->setObjectName(QLatin1String(nome));
    m->setGeometry(onde);
    m->Bind(fonte, QLatin1String(coluna));
    m->show();
    return m;
}

// The typing rule of a key field: a phone or CPF/CNPJ key takes only what its type
// allows, no key passes its type's length, and a phone key's first digit gets "+55".
class TeclasChavePix : public QObject {
public:
    TeclasChavePix(ui::Memo* campo, std::function<QString()> tipo) : QObject(campo), campo_(campo), tipo_(std::move(tipo))
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (alvo != campo_ || evento->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        if (texto.isEmpty() || !texto[0].isPrint() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;  // backspace, the arrows, shortcuts: as they are
        const QString tipo = tipo_();
        if (campo_->isReadOnly())
            return true;
        QTextCursor cursor = campo_->textCursor();
        const int resto = int(campo_->toPlainText().size()) - int(cursor.selectedText().size());
        if (!TeclaAceita(tipo, texto[0]) || resto >= TamanhoMaximoChave(tipo))
            return true;
        cursor.insertText(texto.left(1));
        const QString depois = TextoAposTecla(tipo, campo_->toPlainText());
        if (depois != campo_->toPlainText()) {
            campo_->setPlainText(depois);
            cursor = campo_->textCursor();
            cursor.movePosition(QTextCursor::End);
        }
        campo_->setTextCursor(cursor);
        return true;
    }

private:
    ui::Memo* campo_;
    std::function<QString()> tipo_;
};

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaPaginasPix()
{
    db::DataSource* fonte = &dados_.DS_Titulo_Modalidade;

    // The PIX pages of Itaú and Sofisa: the key type, the key, the QR code, the service and
    // the account type, each under the tab's own names.
    struct PaginaPix {
        const char *pagina, *tipoChave, *chave, *qrCode, *servico, *tipoConta;
        const Itens* servicos;
    };
    const PaginaPix paginas[] = {
        {"tbPIX", "cxTipoChave", "memoChave", "memoQRCode", "cxDBRG_itau_pix", "cxTipoConta", &kServicoItau},
        {"tabSofisaPIX", "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", "edt_sofisa_pix_qrcode",
         "ckb_sofisa_tipo_do_pagamento", "ckb_Sofisa_tipo_conta_pix", &kServicoBradesco},
    };
    for (const PaginaPix& p : paginas) {
        auto* pagina = findChild<ui::TabSheet*>(QLatin1String(p.pagina));
        if (!pagina || pagina->findChild<QWidget*>(QLatin1String(p.chave)))
            continue;
        auto* tipo = Escolha(pagina, p.tipoChave, "Tipo de Chave", "TIPO_CHAVE", TiposChavePix(false), QRect(4, 4, 420, 52), 4, fonte);
        auto* chave = Memo(pagina, p.chave, "Chave Pix", "CHAVE_PIX", QRect(430, 22, 320, 30), fonte);
        auto* qr = Memo(pagina, p.qrCode, "Pix QR-CODE", "PIX_QRCODE", QRect(4, 78, 746, 24), fonte);
        Escolha(pagina, p.servico, "Tipo de serviço", "FINALIDADE_DOC", Opcoes(*p.servicos), QRect(4, 108, 500, 100),
                p.servicos == &kServicoItau ? 3 : 2, fonte);
        Escolha(pagina, p.tipoConta, "Tipo de Conta", "TIPO_CONTA", TiposContaPix(), QRect(508, 108, 242, 100), 1, fonte);
        if (p.servicos == &kServicoItau) {
            cxTipoChave = tipo;
            memoChave = chave;
            memoQRCode = qr;
        }
    }
    // Banrisul: the key and the account type of a PIX transfer, on the line under the account
    // page's lists.
    if (auto* pagina = findChild<ui::TabSheet*>(QStringLiteral("tabBanrisulContaCorrente"));
        pagina && !pagina->findChild<QWidget*>(QStringLiteral("pnlBanrisulPix"))) {
        auto* painel = new ui::Panel(pagina);
        painel->setObjectName(QStringLiteral("pnlBanrisulPix"));
        painel->SetBevelOuter(ui::BevelCut::None);
        painel->setGeometry(4, 186, 744, 26);
        Memo(painel, "edt_Banrisul_chave_pix", "", "CHAVE_PIX", QRect(64, 1, 210, 24), fonte);
        auto* rotuloChave = painel->findChild<ui::Label*>(QStringLiteral("lbledt_Banrisul_chave_pix"));
        rotuloChave->SetCaption(QStringLiteral("Chave Pix"));
        rotuloChave->setGeometry(0, 5, 62, 16);
        auto* rotuloConta = new ui::Label(painel);
        rotuloConta->SetCaption(QStringLiteral("Tipo de Conta"));
        rotuloConta->setGeometry(282, 5, 86, 16);
        Escolha(painel, "ckb_Banrisul_tipo_conta_pix", "", "TIPO_CONTA", TiposContaPix(), QRect(368, 0, 376, 26), 3, fonte);
        painel->show();
    }
    // Bradesco CNAB 240: the page of the form file lacks the account type and the service.
    if (ui::TabSheet* pagina = tela->TabPix; !pagina->findChild<QWidget*>(QStringLiteral("cxDBRG_tipo_do_pagamento"))) {
        EmColunas(tela->cxDBRG_tipo_chave_pix, 4);
        Escolha(pagina, "cxDBRG_tipo_do_pagamento", "Tipo de serviço", "FINALIDADE_DOC", Opcoes(kServicoBradesco),
                QRect(4, 108, 500, 100), 2, fonte);
        Escolha(pagina, "cxDBRG_tipo_conta_pix", "Tipo de Conta", "TIPO_CONTA", TiposContaPix(), QRect(508, 108, 242, 100), 1, fonte);
    }

    const auto tipoDaLinha = [this] {
        return Q().Active() ? Q().FieldByName(QStringLiteral("TIPO_CHAVE")).AsString().trimmed() : QString();
    };
    for (const char* nome : {"memoChave", "DBM_chave_pix", "edt_Sofisa_chave_pix", "edt_Banrisul_chave_pix"}) {
        auto* campo = findChild<ui::Memo*>(QLatin1String(nome));
        if (!campo)
            continue;
        new TeclasChavePix(campo, tipoDaLinha);
        campo->OnExit = [this, campo](QObject*) { ConfereChavePix(campo); };
    }
    if (cxTipoChave)
        cxTipoChave->OnClick = [this](QObject*) { cxTipoChavePropertiesChange(); };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxTipoChavePropertiesChange()
{
    // Another key type on the Itaú page empties the key (the other pages keep it and only
    // the length changes, which the typing rule follows).
    if (EmEdicao() && !Q().FieldByName(QStringLiteral("CHAVE_PIX")).IsNull())
        Q().FieldByName(QStringLiteral("CHAVE_PIX")).Clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfereChavePix(ui::Memo* campo)
{
    campo->UpdateRecord();
    const QString tipo = Q().FieldByName(QStringLiteral("TIPO_CHAVE")).AsString().trimmed();
    const QString chave = Q().FieldByName(QStringLiteral("CHAVE_PIX")).AsString();
    if (const std::optional<QString> r = ConfereChave(tipo, chave)) {
        if (campo->isVisible())
            campo->setFocus();
        MostraRecusa(Erro(*r));
    }
    if (EmEdicao() && !chave.trimmed().isEmpty() && NormalizaChave(tipo, chave) != chave)
        Q().FieldByName(QStringLiteral("CHAVE_PIX")).SetAsString(NormalizaChave(tipo, chave));
}

} // namespace torka::modalidades
