#include "core/forms/C_Global_Form7.h"

#include "core/forms/TeclaEnter.h"
#include "platform/db/Dataset.h"

namespace torka::forms {

TCF_Global_Form7::TCF_Global_Form7(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName(QStringLiteral("CF_Global_Form7"));
    Template_Separator1 = ToolBar1->AddDivider(QStringLiteral("Template_Separator1"));
    Panel_Separator_1 = Add<ui::Panel>(QStringLiteral("Panel_Separator_1"), ToolBar1);
    Panel_Separator_1->SetBevelOuter(ui::BevelCut::None);
    Panel_Separator_1->SetColor(Qt::white);
    Panel_Separator_1->resize(1, ToolBar1->ButtonHeight);
    KeyPreview = true;
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
}

void TCF_Global_Form7::FormKeyPress(QObject*, QChar& key) { TeclaEnter(*this, key, RegraEnter::SingleForm); }

void TCF_Global_Form7::SetFlagField(db::Dataset& DataSet, const QStringList& Field, unsigned Flags) {
    for (const QString& nome : Field) {
        db::Field& campo = DataSet.FieldByName(nome);
        campo.SetProviderFlags(Flags);
        campo.SetRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(db::Dataset& DataSet, const QStringList& Keys) {
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        db::Field& campo = DataSet.Fields(i);
        if (Keys.contains(campo.FieldName(), Qt::CaseInsensitive))
            campo.SetProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        else
            campo.SetProviderFlags(campo.ProviderFlags() & ~unsigned(db::pfInWhere));
    }
}

} // namespace torka::forms

#include "moc_C_Global_Form7.cpp"
