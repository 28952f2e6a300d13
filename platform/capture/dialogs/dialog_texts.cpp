// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the capture driver's dialogs.
#include "platform/capture/dialogs/dialog_texts.h"

#include <linux/videodev2.h>

#include <QLocale>
#include <array>

#include "platform/capture/choice/codings.h"
#include "platform/capture/devices/v4l2_device.h"
#include "texts/phrase.h"

namespace vaktor {
namespace {

// In the order of TexteDialogue.
constexpr std::array<Phrase, static_cast<size_t>(TexteDialogue::kNombre)> kTextes = {{
    {"Format de l'image", "Picture format"},
    {"Source de l'image", "Picture source"},
    {"%1\nEn ce moment : %2", "%1\nAt work now: %2"},
    {"&Codage des images :", "&Coding of the pictures:"},
    {"&Taille de l'image :", "&Size of the picture:"},
    {"Ca&dence :", "&Rate:"},
    {"choisie par la caméra", "chosen by the camera"},
    {"réduite à %1", "scaled down to %1"},
    {"conseillée", "recommended"},
    {"La détection ne compare pas autant de points : chaque image est réduite à %1 dès son arrivée. La zone, les "
     "photos "
     "et l'image en direct ont cette taille. Une taille plus petite demande moins de calcul.",
     "The detection cannot compare that many pixels: each picture is scaled down to %1 as it arrives. Zone, photos and "
     "live image have that size. A smaller size takes less work."},
    {"Une caméra réseau décide elle-même du format de son image (en ce moment : %1). Il se règle dans les pages de la "
     "caméra, avec un navigateur. Ici, rien n'est à choisir.",
     "A network camera decides by itself on the format of its picture (now: %1). It is set in the camera's own pages, "
     "with a browser. There is nothing to choose here."},
    {"Un fichier vidéo garde le format dans lequel il a été enregistré (%1). Ici, rien n'est à choisir.",
     "A video file keeps the format in which it was recorded (%1). There is nothing to choose here."},
    {"L'image d'essai a toujours le même format (%1). Ici, rien n'est à choisir.",
     "The test picture always has the same format (%1). There is nothing to choose here."},
    {"Le bureau partage cette caméra et décide du format de son image (en ce moment : %1). Ici, rien n'est à choisir.",
     "The desktop shares this camera and decides on the format of its picture (now: %1). There is nothing to choose "
     "here."},
    {"taille inconnue", "size not known"},
    {"La caméra n'annonce aucun format. Est-elle encore branchée ?",
     "The camera does not tell of any format. Is it still plugged in?"},
    {"&Appliquer", "&Apply"},
    {"OK", "OK"},
    {"Annuler", "Cancel"},
    {"&Fermer", "C&lose"},
    {"Un instant...", "One moment..."},
    {"Connexion en cours. « Fermer » y renonce.", "Connecting. \"Close\" gives it up."},
    {"Le nouveau format est en service.", "The new format is at work."},
    {"La caméra n'a donné aucune image dans ce format. L'ancien format continue.",
     "The camera gave no picture in this format. The earlier format goes on."},
    {"Ce choix vaut jusqu'à la fin du programme : il n'a pas pu être enregistré.",
     "This choice holds until the program ends: it could not be saved."},
    {"Source", "Source"},
    {"&Sources :", "&Sources:"},
    {"Aucune caméra n'est branchée.", "No camera is plugged in."},
    {"%1   (par le bureau)", "%1   (through the desktop)"},
    {"Image d'essai (sans caméra)", "Test picture (no camera)"},
    {"Caméra réseau ou fichier vidéo", "Network camera or video file"},
    {"en service", "at work"},
    {"A&dresse ou fichier :", "A&ddress or file:"},
    {"rtsp://nom:motdepasse@hote/flux, http://... ou /chemin/film.avi",
     "rtsp://name:password@host/stream, http://... or /path/film.avi"},
    {"&Parcourir...", "&Browse..."},
    {"Choisir un fichier vidéo", "Choose a video file"},
    {"Fichiers vidéo", "Video files"},
    {"Tous les fichiers", "All files"},
    {"&Utiliser cette source", "&Use this source"},
    {"&Actualiser", "&Refresh"},
    {"L'image vient maintenant de : %1", "The picture now comes from: %1"},
    {"L'image vient maintenant de : %1. Elle est réduite de %2 à %3.",
     "The picture now comes from: %1. It is scaled down from %2 to %3."},
    {"%1\n%2 L'ancienne source continue.", "%1\n%2 The earlier source goes on."},
    {"%1\n%2", "%1\n%2"},
    {"%1\n%2 Choisissez une autre source, ou corrigez l'adresse.",
     "%1\n%2 Choose another source, or correct the address."},
    {"Écrivez d'abord une adresse ou le chemin d'un fichier.", "Please enter an address or the path of a file first."},
    {"Le mot de passe n'est pas affiché : pour changer l'adresse, écrivez-la en entier, mot de passe compris.",
     "The password is not shown: to change the address, write it in full, password included."},
    {"Réglages de la caméra", "Settings of the camera"},
    {"Valeurs par dé&faut", "De&faults"},
    {"Les réglages d'une caméra réseau (luminosité, contraste...) se trouvent dans les pages de la caméra, avec un "
     "navigateur. Ici, vous pouvez changer de source.",
     "The settings of a network camera (brightness, contrast...) are found in the camera's own pages, with a browser. "
     "Here you can choose another source."},
    {"Un fichier vidéo n'a pas de réglages : il est joué en boucle, à sa propre cadence. Ici, vous pouvez changer de "
     "source.",
     "A video file has no settings: it is played in a loop, at its own rate. Here you can choose another source."},
    {"L'image d'essai n'a pas de réglages : elle est toujours la même. Ici, vous pouvez changer de source.",
     "The test picture has no settings: it is always the same. Here you can choose another source."},
    {"Le bureau partage cette caméra et garde ses réglages. Ici, vous pouvez changer de source.",
     "The desktop shares this camera and keeps its settings. Here you can choose another source."},
    {"La caméra n'annonce aucun réglage.", "The camera does not tell of any setting."},
    {"%1 ne répond pas.", "%1 does not answer."},
    {"%1 : la caméra refuse cette valeur.", "%1: the camera refuses this value."},
    {"Les réglages ont repris leurs valeurs par défaut.", "The settings are back at their defaults."},
    {"La caméra a refusé une partie des valeurs par défaut.", "The camera refused some of the defaults."},
    {"Dossier :", "Folder:"},
    {"Nom du fichier :", "File name:"},
    {"Genre de fichiers :", "Kind of files:"},
    {"Ouvrir", "Open"},
}};

// Linux names controls and choices in English, and says it well enough: an empty text is its own word.
struct Reglage {
  quint32 Numero;
  Phrase Nom;
};
constexpr std::array<Reglage, 33> kReglages = {{
    {kReglageEntree, {"Entrée", "Input"}},
    {kReglageNorme, {"Norme", "Standard"}},
    {V4L2_CID_BRIGHTNESS, {"Luminosité", ""}},
    {V4L2_CID_CONTRAST, {"Contraste", ""}},
    {V4L2_CID_SATURATION, {"Saturation", ""}},
    {V4L2_CID_HUE, {"Teinte", ""}},
    {V4L2_CID_HUE_AUTO, {"Teinte automatique", ""}},
    {V4L2_CID_AUTO_WHITE_BALANCE, {"Balance des blancs automatique", ""}},
    {V4L2_CID_WHITE_BALANCE_TEMPERATURE, {"Température des blancs", ""}},
    {V4L2_CID_RED_BALANCE, {"Balance du rouge", ""}},
    {V4L2_CID_BLUE_BALANCE, {"Balance du bleu", ""}},
    {V4L2_CID_GAMMA, {"Gamma", ""}},
    {V4L2_CID_EXPOSURE, {"Exposition", ""}},
    {V4L2_CID_AUTOGAIN, {"Gain automatique", ""}},
    {V4L2_CID_GAIN, {"Gain", ""}},
    {V4L2_CID_HFLIP, {"Miroir horizontal", ""}},
    {V4L2_CID_VFLIP, {"Miroir vertical", ""}},
    {V4L2_CID_POWER_LINE_FREQUENCY, {"Fréquence du secteur", ""}},
    {V4L2_CID_SHARPNESS, {"Netteté", ""}},
    {V4L2_CID_BACKLIGHT_COMPENSATION, {"Compensation du contre-jour", ""}},
    {V4L2_CID_CHROMA_AGC, {"Gain automatique des couleurs", ""}},
    {V4L2_CID_COLORFX, {"Effet de couleur", ""}},
    {V4L2_CID_ROTATE, {"Rotation", ""}},
    {V4L2_CID_EXPOSURE_AUTO, {"Exposition automatique", ""}},
    {V4L2_CID_EXPOSURE_ABSOLUTE, {"Temps d'exposition", ""}},
    {V4L2_CID_EXPOSURE_AUTO_PRIORITY, {"Cadence réduite quand il fait sombre", ""}},
    {V4L2_CID_PAN_ABSOLUTE, {"Position horizontale", ""}},
    {V4L2_CID_TILT_ABSOLUTE, {"Position verticale", ""}},
    {V4L2_CID_FOCUS_ABSOLUTE, {"Mise au point", ""}},
    {V4L2_CID_FOCUS_AUTO, {"Mise au point automatique", ""}},
    {V4L2_CID_ZOOM_ABSOLUTE, {"Zoom", ""}},
    {V4L2_CID_IRIS_ABSOLUTE, {"Diaphragme", ""}},
    {V4L2_CID_AUTOBRIGHTNESS, {"Luminosité automatique", ""}},
}};

struct Choix {
  const char* Linux;
  Phrase Nom;
};
constexpr std::array<Choix, 14> kChoix = {{{"Disabled", {"Désactivé", ""}},
                                           {"Enabled", {"Activé", ""}},
                                           {"None", {"Aucun", ""}},
                                           {"Off", {"Non", ""}},
                                           {"On", {"Oui", ""}},
                                           {"Auto", {"Automatique", ""}},
                                           {"Manual", {"Manuel", ""}},
                                           {"Auto Mode", {"Automatique", ""}},
                                           {"Manual Mode", {"Manuel", ""}},
                                           {"Shutter Priority Mode", {"Priorité au temps d'exposition", ""}},
                                           {"Aperture Priority Mode", {"Priorité au diaphragme", ""}},
                                           {"Black & White", {"Noir et blanc", ""}},
                                           {"Sepia", {"Sépia", ""}},
                                           {"Negative", {"Négatif", ""}}}};

QString OuCeluiDeLinux(const Phrase& nom, const QString& sien, Langue langue) {
  const QString dit = nom.Dit(langue);
  return dit.isEmpty() ? sien : dit;
}

}  // namespace

QString TexteDe(TexteDialogue texte, Langue langue) { return kTextes.at(static_cast<size_t>(texte)).Dit(langue); }

QString TexteTaille(QSize taille) {
  return QStringLiteral("%1 %2 %3").arg(taille.width()).arg(QChar(0x00D7)).arg(taille.height());
}

QString TexteTaille(const FormatCamera& format) { return TexteTaille(QSize(format.Largeur, format.Hauteur)); }

QString TexteCadence(const FormatCamera& format, Langue langue) {
  if (format.CadenceNum <= 0) return TexteDe(TexteDialogue::kCadenceLibre, langue);
  QLocale pays = DonneLocale(langue);
  pays.setNumberOptions(QLocale::OmitGroupSeparator);
  QString nombre = pays.toString(format.ImagesParSeconde(), 'f', 2);
  while (nombre.endsWith(QLatin1Char('0'))) nombre.chop(1);
  if (!nombre.back().isDigit()) nombre.chop(1);
  return nombre + Phrase{" images/s", " frames/s"}.Dit(langue);
}

QString TexteCodage(const QString& codage, Langue langue) {
  const CodageCamera* connu = TrouveCodage(codage);
  const QString sens = connu == nullptr ? QString() : connu->Sens.Dit(langue);
  return sens.isEmpty() ? codage : codage + QStringLiteral(" - ") + sens;
}

QString TexteFormat(const FormatCamera& format, Langue langue) {
  if (format.Largeur <= 0) return TexteDe(TexteDialogue::kTailleInconnue, langue);
  QString texte = TexteTaille(format);
  if (format.CadenceNum > 0) texte += QStringLiteral(", ") + TexteCadence(format, langue);
  if (!format.Codage.isEmpty()) texte += QStringLiteral(", ") + format.Codage;
  return texte;
}

QString NomReglage(quint32 numero, const QString& nom, Langue langue) {
  for (const Reglage& connu : kReglages)
    if (connu.Numero == numero) return OuCeluiDeLinux(connu.Nom, nom, langue);
  return nom;
}

QString NomChoix(const QString& choix, Langue langue) {
  for (const Choix& connu : kChoix)
    if (choix == QLatin1String(connu.Linux)) return OuCeluiDeLinux(connu.Nom, choix, langue);
  return choix;
}

}  // namespace vaktor
