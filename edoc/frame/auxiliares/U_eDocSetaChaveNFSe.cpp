#include "edoc/frame/auxiliares/U_eDocSetaChaveNFSe.h"

#include "edoc/frame/auxiliares/TabelaNFSe.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDocSetaChaveNFSe.h"

#include <QLabel>

namespace torka::edoc {

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(QWidget* owner)
    : TFilter(owner), tabela(TabelaNFSePorOdbc()), tela(std::make_unique<Ui::TF_eDocSetaChaveNFSe>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_eDocSetaChaveNFSe"));
    SetCaption(QStringLiteral("Informe Chave NFSe"));
    edChave = tela->edChave;
    edNFSe = tela->edNFSe;
    lblDica = tela->lblDica;
    edChave->SetCharCase(ui::CharCase::Upper);
    B_OK->OnClick = [this](QObject*) { B_OKClick(); };
}

TF_eDocSetaChaveNFSe::~TF_eDocSetaChaveNFSe() = default;

int TF_eDocSetaChaveNFSe::codigoMunicipio() const
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_MUNICIPIO FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(codigoEmpresa);
    q.Open();
    const int codigo = q.IsEmpty() ? 0 : static_cast<int>(q.Fields(0).AsFloat());
    if (codigo < 1000000 || codigo > 9999999)
        throw Exception(QStringLiteral("O código IBGE do município da empresa %1 não está cadastrado!").arg(codigoEmpresa));
    return codigo;
}

void TF_eDocSetaChaveNFSe::B_OKClick()
{
    const QString chave = edChave->text().trimmed().toUpper();
    const QString nfse = edNFSe->text().trimmed();
    if (chave.size() < 8 || nfse.isEmpty()) {
        ui::ShowMessage(QStringLiteral("Informe a chave!"));
        return;
    }
    // Only a rejected invoice takes the key: a number mistyped, or an invoice in another
    // state, changes no row, and the user is told so.
    if (tabela->aplicarChave({chave, nfse, hoje(), codigoMunicipio()}) == 0) {
        ui::MessageDlg(QStringLiteral("Nenhuma NFS-e rejeitada com o RPS %1 foi encontrada. A chave não foi aplicada!").arg(nfse),
                       ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    ui::ShowMessage(QStringLiteral("Ok, chave aplicada!"));
    SetModalResult(ui::mrOk);
    if (!IsModal())
        Close();
}

bool InformarChaveNFSe(QWidget* owner, const QString& numeroNFSe, int codigoEmpresa)
{
    TF_eDocSetaChaveNFSe tela(owner);
    tela.edNFSe->setText(numeroNFSe);
    tela.codigoEmpresa = codigoEmpresa;
    return tela.ShowModal() == ui::mrOk;
}

} // namespace torka::edoc

#include "moc_U_eDocSetaChaveNFSe.cpp"
