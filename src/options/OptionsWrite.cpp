// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OptionsWrite.h"

#include "base/MovaraError.h"
#include "settings/CredentialStore.h"
#include "settings/DialUpPassword.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"

namespace SN = SettingNames;
using Kind = OptionsWriteStep::Kind;

// Saves the Options values in two stages: optionsWrites lists the steps without touching any
// store, and applyOptionsWrites carries them out. That second function goes through the list
// twice, credentials first and settings after, so an error while storing a password leaves the
// settings unwritten. A step's entry names the connection whose credential it concerns.
std::vector<OptionsWriteStep> optionsWrites(const OptionsValues &v)
{
    std::vector<OptionsWriteStep> steps = {
        {Kind::Integer, SN::MaxRenters, v.maxRenters, {}},
        {Kind::Integer, SN::LoanDefaultPeriod, v.loanDefaultPeriod, {}},
        {Kind::Boolean, SN::LoanIncreaseOnWeekend, v.loanIncreaseOnWeekend, {}},
        {Kind::Integer, SN::DefaultRegion, v.defaultRegion, {}},
        {Kind::Integer, SN::DefaultANF, v.defaultANF, {}},
        {Kind::Boolean, SN::RememberPosition, v.rememberPosition, {}},
        {Kind::Boolean, SN::ShowYearInTitleList, v.showYearInTitleList, {}},
        {Kind::Integer, SN::ImageQuality, v.imageQuality, {}},
    };
    // With 0 no dial-up step is listed, so the stored connection settings stay as they were.
    if (v.connectWhen != 0) {
        steps.push_back({Kind::String, SN::DUNEntry, v.dunEntry, {}});
        // A password is filed under its entry, so changing from "Home" to "Work" drops the one of
        // "Home".
        if (v.dunEntry != v.storedDunEntry)
            steps.push_back({Kind::ForgetDialUpPassword, SN::DUNPass, {}, v.storedDunEntry});
        steps.push_back({Kind::Boolean, SN::DUNUseDefaults, v.dunUseDefaults, {}});
        // When the defaults are used, the stored user and password are not overwritten.
        if (!v.dunUseDefaults) {
            steps.push_back({Kind::String, SN::DUNUser, v.dunUser, {}});
            if (!v.keepStoredDunPass)
                steps.push_back({Kind::DialUpPassword, SN::DUNPass, v.dunPass, v.dunEntry});
        }
    }
    steps.push_back({Kind::String, SN::MailServer, v.mailServer, {}});
    steps.push_back({Kind::String, SN::MailUserID, v.mailUserID, {}});
    steps.push_back({Kind::String, SN::ContributorName, v.contributorName, {}});
    steps.push_back({Kind::String, SN::ContributorLink, v.contributorLink, {}});
    steps.push_back({Kind::Integer, SN::ConnectWhen, v.connectWhen, {}});
    return steps;
}

void applyOptionsWrites(SettingsStore &store, const std::vector<OptionsWriteStep> &steps,
                        const std::function<ICredentialStore &()> &credentials)
{
    // This pass must come first: the check for the marker reads the stored DUNPass, which the
    // second pass may overwrite. credentials() is called only when a step needs it, so saving
    // without password changes never asks for the credential store.
    for (const OptionsWriteStep &step : steps) {
        if (step.kind == Kind::DialUpPassword) {
            // Not caught, unlike a failed removal: a new password that cannot be stored ends the
            // save here.
            DialUpPassword::storeSecret(credentials(), step.entry, step.value.toString());
        } else if (step.kind == Kind::ForgetDialUpPassword && store.readString(step.name) == DialUpPassword::Marker) {
            try {
                credentials().remove(DialUpPassword::credentialName(step.entry));
            } catch (const MovaraError &) {
                // Left behind where nothing reads it; the settings still go in.
            }
        }
    }
    for (const OptionsWriteStep &step : steps) {
        switch (step.kind) {
        case Kind::Integer:
            store.writeInteger(step.name, step.value.toInt());
            break;
        case Kind::Boolean:
            store.writeBoolean(step.name, step.value.toBool());
            break;
        case Kind::String:
            store.writeString(step.name, step.value.toString());
            break;
        case Kind::DialUpPassword:
            // The secret itself was handed over in the first pass; the settings receive what
            // storedForm makes of it.
            store.writeString(step.name, DialUpPassword::storedForm(step.value.toString()));
            break;
        // Has no setting to write; its work was done in the first pass.
        case Kind::ForgetDialUpPassword:
            break;
        }
    }
}
