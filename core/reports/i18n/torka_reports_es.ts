<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Print_Form5</name>
    <message><source>Relatorio</source><translation>Reporte</translation></message>
    <message><source>&amp;Visualiza</source><translation>&amp;Ver</translation></message>
    <message><source>&amp;Imprime</source><translation>&amp;Imprime</translation></message>
    <message><source>&amp;Envia</source><translation>&amp;Envia</translation></message>
    <message><source>&amp;Sair</source><translation>&amp;Salir</translation></message>
    <message><source>Exibir o relatório em vídeo</source><translation>Vea el informe en video</translation></message>
    <message><source>Imprimir o relatório</source><translation>Imprimir el informe</translation></message>
    <message><source>Enviar E-mail</source><translation>Enviar correo</translation></message>
    <message><source>Fechar a janela</source><translation>Cierre la ventana</translation></message>
</context>
</TS>
