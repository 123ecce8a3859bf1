// Word MC, Meaning MC and Listening MC: one multiple-choice drill over the Learning List in
// three variants. The main screen's buttons start it; it lives on as a window until "Close".
#pragma once

enum ChoiceVariant : int {
  WordMC = 0,
  MeaningMC = 1,
  ListeningMC = 2,
};

// Opens the exercise. Non-zero when its window is open afterwards: an empty Learning List
// opens nothing, and a list with no word that needs the exercise shows a message and closes
// again at once.
int StartMultipleChoice(ChoiceVariant variant);
// Whether a multiple-choice exercise window is open.
bool IsMultipleChoiceOpen();
